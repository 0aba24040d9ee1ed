/*
 * Puts the save question on the screen and acts on the typed line: the state is only read here,
 * and a declined question leaves the file alone.
 */
#include "editor/save.h"

#include <string>

#include "common/board/dos_colours.h"
#include "common/text/text.h"
#include "console/console.h"

namespace cst {

namespace {

void save(Screen& screen, const EditorState& state) {
  // The write comes first: if it fails, the message claiming success is never printed.
  write_scheme(state.colours);
  screen.clear();
  screen.locate(2, 1);
  screen.set_colour(light_cyan, black);
  screen.print_line(scheme_file_name);
  screen.locate(2, 14);
  screen.set_colour(bright_white, black);
  screen.print_line("has now been saved.");
}

}  // namespace

bool offer_save(Console& console, const EditorState& state) {
  Screen& screen = console.screen;
  screen.set_colour(bright_white, black);
  screen.locate(15, 8);
  screen.print("Are you ready to save <Y/N>? ");
  const std::string answer = console.read_line();
  // The whole line is compared, so "yes" or "y " declines.
  if (upper_case(answer) == "Y") {
    save(screen, state);
    return true;
  }
  // Column 80 and whatever the answer wrapped onto row 16 stay.
  screen.locate(15, 1);
  screen.print_line(std::string(79, ' '));
  return false;
}

}  // namespace cst

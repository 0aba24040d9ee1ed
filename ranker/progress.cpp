/*
 * Draws the phases of a run on fixed rows of the console's screen, starting from a cleared one.
 * Cursor and colour stay on the screen between calls, so the rows for the two settings files
 * appear in whatever colour was set last: the banner's bright white when show_banner comes first.
 * The record number is redrawn so often that it asks for a refresh instead of a show, and its
 * object remembers the width last drawn.
 */
#include "ranker/progress.h"

#include <array>
#include <charconv>

#include "common/board/dos_colours.h"

namespace cst {

namespace {

// A row that is one message, in the current colour.
void show_message(Console& console, int row, std::string_view text) {
  console.screen.locate(row, 1);
  console.screen.print_line(text);
  console.show();
}

// A row that is one message in bright white on black.
void show_row(Console& console, int row, std::string_view text) {
  console.screen.set_colour(bright_white, black);
  show_message(console, row, text);
}

}  // namespace

void show_banner(Console& console) {
  Screen& screen = console.screen;
  screen.clear();
  // Rows 1 and 2 set only the text colour; rows 4 and 5 inherit row 2's.
  screen.set_colour(light_cyan);
  screen.print_line("MorCallerStandings v2.0");
  screen.set_colour(bright_white);
  screen.print_line();
  console.show();
}

void show_reading_config(Console& console) { show_message(console, 4, "Reading MORCST.CFG file ..."); }

void show_reading_scheme(Console& console) {
  show_message(console, 5, "Reading COLORCST.DAT file ...");
}

void RecordNumberRow::show(Console& console, std::uint64_t record_number) {
  Screen& screen = console.screen;
  // Holds a blank, the up to 20 digits of a 64-bit number and a closing blank, for which the
  // conversion leaves the last byte free.
  std::array<char, 24> number{' '};
  auto end = std::to_chars(number.data() + 1, number.data() + number.size() - 1, record_number).ptr;
  *end++ = ' ';
  const std::string_view shown(number.data(), static_cast<std::size_t>(end - number.data()));
  // From 9 to 10 the shown text grows from 3 to 4 characters, so the dots move from column 31 to
  // 32 and the whole row is written.
  if (shown.size() != width_shown_) {
    screen.locate(6, 1);
    screen.set_colour(bright_white, black);
    screen.print_line("Pulling data on user number");
  }
  screen.locate(6, 28);
  screen.set_colour(light_cyan, black);
  screen.print(shown);
  screen.set_colour(bright_white, black);
  // This needs the previous width too, so width_shown_ changes only after it.
  if (shown.size() != width_shown_) {
    screen.print_line("...");
  } else {
    screen.locate(7, 1);  // where the "..." line's end leaves the cursor
  }
  width_shown_ = shown.size();
  console.refresh();
}

void show_sorting(Console& console) { show_row(console, 7, "Sorting data ..."); }

void show_creating_screen(Console& console, std::string_view screen_file_name) {
  Screen& screen = console.screen;
  screen.locate(8, 1);
  screen.set_colour(bright_white, black);
  screen.print("Creating display screen ");
  screen.set_colour(light_cyan, black);
  screen.print(screen_file_name);
  screen.set_colour(bright_white, black);
  screen.print_line(" ...");
  console.show();
}

void show_deleting(Console& console) { show_row(console, 9, "Deleting temporary files ..."); }

void warn_sysop(Console& console, std::string_view text) { console.warn("morcst: warning: " + std::string(text)); }

}  // namespace cst

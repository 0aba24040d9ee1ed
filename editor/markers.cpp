#include "editor/markers.h"

#include <string_view>

#include "common/board/dos_colours.h"
#include "console/screen.h"
#include "editor/elements.h"

namespace cst {

namespace {

constexpr std::string_view right_arrow = "\x1A";
constexpr std::string_view left_arrow = "\x1B";

// Prints `before` where the marker left of the text stands and `after` where the one
// right of it stands, each ending the line.
void print_at_markers(Screen& screen, Slot selected, std::string_view before,
                      std::string_view after) {
  const Element& shown = element(selected);
  if (shown.right_pointing_marker_column != 0) {
    screen.locate(shown.row, shown.right_pointing_marker_column);
    screen.print_line(before);
  }
  screen.locate(shown.row, shown.left_pointing_marker_column);
  screen.print_line(after);
}

}  // namespace

void draw_markers(Screen& screen, Slot selected) {
  screen.set_colour(blinking(bright_white), black);
  print_at_markers(screen, selected, right_arrow, left_arrow);
}

void erase_markers(Screen& screen, Slot selected) { print_at_markers(screen, selected, " ", " "); }

}  // namespace cst

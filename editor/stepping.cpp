#include "editor/stepping.h"

#include <string>
#include <string_view>

#include "console/screen.h"
#include "editor/colours.h"
#include "editor/elements.h"

namespace cst {

namespace {

void print_frame_line(Screen& screen, int row, std::string_view line) {
  screen.locate(row, 1);
  screen.print_line(line);
}

void print_frame_bars(Screen& screen, int row) {
  for (const int column : frame_bar_columns) {
    screen.locate(row, column);
    screen.print_line(frame_bar);
  }
}

}  // namespace

void step_colour(Screen& screen, EditorState& state, const ColourStep& step) {
  float& colour = state.colours[state.selected];
  colour += step.change;
  if (colour == step.wraps_at) colour = step.wraps_to;
  redraw_element(screen, state.selected, colour);
}

void redraw_element(Screen& screen, int slot, float colour) {
  const std::string place =
      "redrawing " + std::string(slot_names[static_cast<std::size_t>(slot - 1)]);
  screen.set_colour(shown_colour(colour, place), 0);
  if (slot == frame) {
    print_frame_line(screen, 4, top_frame_line());
    print_frame_bars(screen, 5);
    print_frame_line(screen, 6, middle_frame_line());
    print_frame_bars(screen, 7);
    print_frame_line(screen, 8, bottom_frame_line());
    return;
  }
  const Element& redrawn = element(slot);
  screen.locate(redrawn.row, redrawn.text_column);
  screen.print_line(redrawn.text);
}

}  // namespace cst

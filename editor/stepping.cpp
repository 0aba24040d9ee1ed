/*
 * Adds a step to the selected slot's colour in the editor state, wraps it, and prints that element
 * again at its place.
 */
#include "editor/stepping.h"

#include <string>

#include "common/board/dos_colours.h"
#include "console/screen.h"
#include "editor/colours.h"
#include "editor/elements.h"

namespace cst {

void step_colour(Screen& screen, EditorState& state, const ColourStep& step) {
  float& colour = state.colours[state.selected];
  colour += step.change;
  // The float sum must equal the limit: 15 + 1 is 16 and becomes 1, but 15.5 + 1 is 16.5 and
  // stays.
  if (colour == step.wraps_at) colour = step.wraps_to;
  redraw_element(screen, state.selected, colour);
}

void redraw_element(Screen& screen, Slot slot, float colour) {
  const std::string place = "redrawing " + std::string(slot_name(slot));
  screen.set_colour(shown_colour(colour, place), black);
  if (slot == Slot::frame) {
    for (const FramePiece& piece : frame_pieces()) {
      screen.locate(piece.row, piece.column);
      screen.print_line(piece.text);
    }
    return;
  }
  const Element& redrawn = element(slot);
  screen.locate(redrawn.row, redrawn.text_column);
  screen.print_line(redrawn.text);
}

}  // namespace cst

#pragma once
// "+" and "-": stepping the selected element's colour through 1-15 and printing the
// element again in it.

#include "editor/editor_state.h"

namespace cst {

class Screen;

struct ColourStep {
  float change;
  // Only a value that lands exactly here wraps; one loaded out of range stays out.
  float wraps_at;
  float wraps_to;
};

inline constexpr ColourStep step_forward = {1, 16, 1};
inline constexpr ColourStep step_backward = {-1, 0, 15};

// Fails with "Illegal function call" when the new colour lies outside 0-31.
void step_colour(Screen& screen, EditorState& state, const ColourStep& step);

// The element's text, or every piece of the frame, in `colour` on black; the blanks
// between them keep the colour they had.
void redraw_element(Screen& screen, Slot slot, float colour);

}  // namespace cst

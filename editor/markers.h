#pragma once
// The blinking arrows on either side of the selected element.

#include "common/board/scheme.h"

namespace cst {

class Screen;

// Character 26 left of the element's text and 27 right of it, blinking bright white
// on black (the frame has only the one right of its top-right corner).
void draw_markers(Screen& screen, Slot selected);

// Blanks at the same cells in the colour in effect, which after drawing the markers
// shows them as empty.
void erase_markers(Screen& screen, Slot selected);

}  // namespace cst

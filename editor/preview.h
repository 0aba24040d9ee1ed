#pragma once
// The sample display screen in the scheme's colours, and the key legend below it.

#include "common/board/scheme.h"

namespace cst {

class Screen;

// Rows 1-8 from (1, 1) on a cleared screen, every element in its slot's colour on
// black. Fails with "Illegal function call" for a colour outside 0-31.
void draw_preview(Screen& screen, const BySlot<float>& colours);

// Rows 18-21: the keys in yellow, what they do in bright white (left in effect).
void draw_legend(Screen& screen);

}  // namespace cst

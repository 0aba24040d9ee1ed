#pragma once
// What every output of bbsview is made from: the display screen as runs of code page
// 437 characters that share one colour, and line ends. The colour-code reader makes
// the runs; each output format is a renderer of them that appends to a text the
// program writes out piece by piece.

#include "common/board/colour_codes.h"

namespace cst {

// The foreground as the screen layer and the SGR helper number it: 16-31 blink.
constexpr int blinking_foreground(Colour colour) { return colour.foreground + (colour.blinking ? 16 : 0); }

}  // namespace cst

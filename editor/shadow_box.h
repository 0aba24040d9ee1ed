#pragma once
// A framed box filled with blanks and a shadow one cell wide to its right and below,
// drawn on display page 1 over a copy of page 0.

#include "common/board/dos_colours.h"

namespace cst {

class Screen;

// The outer size of the box, frame included, from its top-left corner.
struct Box {
  int top_row;
  int left_column;
  int height;
  int width;
};

// The frame styles; any other style draws no frame pieces.
enum BoxStyle : int {
  single_line_box = 1,
  double_line_box,
  double_vertical_box,
  double_horizontal_box,
};

// Frame and interior take `colours`. Afterwards page 1 is written and shown, `colours`
// are in effect and the cursor stands at column 1 of the row below the shadow.
void shadow_box(Screen& screen, const Box& box, int style, Colours colours);

}  // namespace cst

#pragma once
// A framed box filled with blanks and a shadow one cell wide to its right and below,
// drawn on display page 1 over a copy of page 0.

namespace cst {

class Screen;

// Styles: 1 single line, 2 double line, 3 double verticals, 4 double horizontals; any
// other style draws no frame pieces. Afterwards page 1 is written and shown, the colour
// is foreground on background and the cursor stands at column 1 of row
// top_row + height + 1.
void shadow_box(Screen& screen, int top_row, int left_column, int height, int width, int style,
                int background, int foreground);

}  // namespace cst

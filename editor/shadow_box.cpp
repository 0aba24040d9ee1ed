/*
 * Draws a box from top to bottom on a copy of the page below it, using the cursor to place the
 * side shadow: after a row's last piece the cursor stands on the cell to be shaded. Shading reads
 * that cell's copied character back and changes the colours in effect, so the box colours are set
 * again after it.
 */
#include "editor/shadow_box.h"

#include <string>
#include <string_view>

#include "common/board/cp437_frames.h"
#include "console/screen.h"

namespace cst {

namespace {

// An unknown style gives empty pieces, so its rows print shorter and the side shading moves left
// with the cursor.
FrameGlyphs pieces_of(int style) {
  switch (style) {
    case single_line_box: return single_line_frame;
    case double_line_box: return double_line_frame;
    case double_vertical_box: return double_vertical_frame;
    case double_horizontal_box: return double_horizontal_frame;
    default: return {};
  }
}

std::string repeated(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// One row of the box from `column`: its first piece, the middle and its last piece.
void print_box_row(Screen& screen, int row, int column, std::string_view first,
                   std::string_view middle, std::string_view last) {
  screen.locate(row, column);
  screen.print(first);
  screen.print(middle);
  screen.print(last);
}

// The shadow keeps the character of its cell and turns it light grey on black.
void shade_cell_at_cursor(Screen& screen, int row) {
  screen.set_colour(light_grey, black);
  // Only the column comes from the cursor, so `row` must be the cursor's own row. The character
  // has to be read before the print replaces it.
  const char character = static_cast<char>(screen.character_at(row, screen.cursor_column()));
  screen.print_line(std::string_view(&character, 1));
}

}  // namespace

void shadow_box(Screen& screen, const Box& box, int style, Colours colours) {
  // The copy must come before the drawing, since the shadow takes its characters from page 1.
  screen.copy_page(0, 1);
  screen.select_pages(1, 1);

  const FrameGlyphs pieces = pieces_of(style);
  const std::string horizontals = repeated(pieces.horizontal, box.width - 2);
  const std::string interior = repeated(" ", box.width - 2);
  const auto set_box_colours = [&] { screen.set_colour(colours.foreground, colours.background); };
  set_box_colours();

  print_box_row(screen, box.top_row, box.left_column, pieces.top_left, horizontals,
                pieces.top_right);
  screen.print_line();

  // The top row has no shadow cell. With top row 7 and height 11 this runs over rows 8 to 16; with
  // height 2 it does not run.
  for (int row = box.top_row + 1; row <= box.top_row + box.height - 2; ++row) {
    print_box_row(screen, row, box.left_column, pieces.vertical, interior, pieces.vertical);
    shade_cell_at_cursor(screen, row);
    set_box_colours();
  }

  const int bottom_row = box.top_row + box.height - 1;
  print_box_row(screen, bottom_row, box.left_column, pieces.bottom_left, horizontals,
                pieces.bottom_right);
  shade_cell_at_cursor(screen, bottom_row);
  set_box_colours();

  const int shadow_row = box.top_row + box.height;
  // Left column 26 and width 24 give columns 27 to 50, so the strip starts one cell in and ends
  // under the side shadow.
  for (int column = box.left_column + 1; column <= box.left_column + box.width; ++column) {
    screen.locate(shadow_row, column);
    shade_cell_at_cursor(screen, shadow_row);
  }
  set_box_colours();
}

}  // namespace cst

#include "editor/shadow_box.h"

#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace cst {

namespace {

struct FramePieces {
  std::string_view top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

constexpr std::array<FramePieces, 4> frame_styles = {{
    {"\xDA", "\xBF", "\xC0", "\xD9", "\xC4", "\xB3"},
    {"\xC9", "\xBB", "\xC8", "\xBC", "\xCD", "\xBA"},
    {"\xD6", "\xB7", "\xD3", "\xBD", "\xC4", "\xBA"},
    {"\xD5", "\xB8", "\xD4", "\xBE", "\xCD", "\xB3"},
}};

FramePieces pieces_of(int style) {
  if (style < 1 || style > static_cast<int>(frame_styles.size())) return {};
  return frame_styles[static_cast<std::size_t>(style - 1)];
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
  screen.set_colour(7, 0);
  const char character = static_cast<char>(screen.character_at(row, screen.cursor_column()));
  screen.print_line(std::string_view(&character, 1));
}

}  // namespace

void shadow_box(Screen& screen, int top_row, int left_column, int height, int width, int style,
                int background, int foreground) {
  screen.copy_page(0, 1);
  screen.select_pages(1, 1);

  const FramePieces pieces = pieces_of(style);
  const std::string horizontals = repeated(pieces.horizontal, width - 2);
  const std::string interior = repeated(" ", width - 2);
  screen.set_colour(foreground, background);

  print_box_row(screen, top_row, left_column, pieces.top_left, horizontals, pieces.top_right);
  screen.print_line();

  for (int row = top_row + 1; row <= top_row + height - 2; ++row) {
    print_box_row(screen, row, left_column, pieces.vertical, interior, pieces.vertical);
    shade_cell_at_cursor(screen, row);
    screen.set_colour(foreground, background);
  }

  const int bottom_row = top_row + height - 1;
  print_box_row(screen, bottom_row, left_column, pieces.bottom_left, horizontals,
                pieces.bottom_right);
  shade_cell_at_cursor(screen, bottom_row);
  screen.set_colour(foreground, background);

  for (int column = left_column + 1; column <= left_column + width; ++column) {
    screen.locate(top_row + height, column);
    shade_cell_at_cursor(screen, top_row + height);
  }
  screen.set_colour(foreground, background);
}

}  // namespace cst

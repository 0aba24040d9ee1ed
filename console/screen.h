#pragma once
// The 80 x 25 colour text screen with two display pages: the one truth of what a
// program shows. Programs draw only through it; the terminal presenter shows its
// visible page, and tests read it cell by cell.
//
// Colours: foreground 0-31 (16-31 are 0-15 blinking), background 0-15 (8-15 act as
// 0-7). A colour or position outside its range fails with "Illegal function call".
// Every byte printed is shown as its code page 437 glyph; no byte is a control code.

#include <array>
#include <cstdint>
#include <string_view>

namespace cst {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;
  static constexpr int pages = 2;

  // Both pages blank in 7 on 0, the cursor at (1, 1), page 0 written and shown.
  Screen();

  // Blanks rows 1-24 of the written page in the current colour; row 25 keeps its
  // text. The cursor goes to (1, 1).
  void clear();
  // Row 1-25, column 1-80.
  void locate(int row, int column);
  void set_colour(int foreground);
  void set_colour(int foreground, int background);

  // Writes at the cursor and advances it. A text that does not fit in the rest of the
  // row starts on the next row, unless the cursor is in column 1; a text that reaches
  // column 80 wraps only when the next character comes. The empty text changes nothing,
  // not even a pending wrap.
  void print(std::string_view text);
  // The same, then ends the line: the cursor goes to column 1 of the next row; a line
  // end on row 24 or 25 scrolls rows 1-24 up and leaves the cursor at (24, 1).
  void print_line(std::string_view text = {});

  int cursor_row() const { return cursor_row_; }
  // While a wrap is pending the cursor stays in column 80.
  int cursor_column() const { return cursor_column_; }
  // Whether the last character went into column 80 and the next one starts a new row.
  bool wrap_pending() const { return wrap_pending_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // The character at a cell of the written page.
  std::uint8_t character_at(int row, int column) const;
  const Cell& cell(int page, int row, int column) const;
  const Cell& visible_cell(int row, int column) const { return cell(visible_page_, row, column); }

  void copy_page(int from, int to);
  void select_pages(int active, int visible);
  int active_page() const { return active_page_; }
  int visible_page() const { return visible_page_; }

 private:
  using Page = std::array<Cell, rows * columns>;
  Cell& at(int page, int row, int column);
  void put(std::uint8_t character);
  void end_line();
  void scroll();
  void fill_rows(int first_row, int last_row);
  Cell in_colour(std::uint8_t character) const;

  std::array<Page, pages> pages_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool wrap_pending_ = false;
  int foreground_ = 7;
  int background_ = 0;
  int active_page_ = 0;
  int visible_page_ = 0;
};

}  // namespace cst

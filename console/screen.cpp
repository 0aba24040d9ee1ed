/*
 * Keeps two pages of coloured cells and one cursor, and turns printed text into cell writes with
 * the wrapping and scrolling of an 80-column screen. Printing goes to the active page; a character
 * in column 80 only sets wrap_pending_, which end_line(), locate() and clear() reset. Calls that
 * take a position, colour or page check their arguments before storing them, so a failing call
 * leaves the screen as it was.
 */
#include "console/screen.h"

#include <algorithm>
#include <string>

#include "common/system/failure.h"

namespace cst {

namespace {

constexpr int scrolled_rows = 24;  // row 25 never scrolls

bool in_range(int value, int low, int high) { return value >= low && value <= high; }
bool is_page(int page) { return in_range(page, 0, Screen::pages - 1); }

std::string pair_text(int first, int second, std::string_view separator) {
  return std::to_string(first) + std::string(separator) + std::to_string(second);
}

// Positions count from 1, so (1, 1) is cell 0 and (2, 1) is cell 80; (25, 1) gives 1920, the end
// of rows 1-24.
std::size_t index_of(int row, int column) {
  return static_cast<std::size_t>((row - 1) * Screen::columns + (column - 1));
}

}  // namespace

Screen::Screen() = default;

// Checks no range: the callers pass the active page and the cursor, which are kept in range
// wherever they are set.
Cell& Screen::at(int page, int row, int column) { return pages_[page][index_of(row, column)]; }

const Cell& Screen::cell(int page, int row, int column) const {
  if (!is_page(page) || !in_range(row, 1, rows) || !in_range(column, 1, columns)) {
    fail(message::illegal_function_call,
         "reading the screen at " + pair_text(row, column, ", ") + " of page " + std::to_string(page));
  }
  return pages_[page][index_of(row, column)];
}

Cell Screen::in_colour(std::uint8_t character) const {
  return Cell{character, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
}

std::uint8_t Screen::character_at(int row, int column) const {
  return cell(active_page_, row, column).character;
}

void Screen::fill_rows(int first_row, int last_row) {
  Page& page = pages_[active_page_];
  std::fill(page.begin() + index_of(first_row, 1), page.begin() + index_of(last_row + 1, 1), in_colour(' '));
}

void Screen::clear() {
  fill_rows(1, scrolled_rows);
  cursor_row_ = 1;
  cursor_column_ = 1;
  wrap_pending_ = false;
}

void Screen::locate(int row, int column) {
  if (!in_range(row, 1, rows) || !in_range(column, 1, columns)) {
    fail(message::illegal_function_call, "moving the cursor to " + pair_text(row, column, ", "));
  }
  cursor_row_ = row;
  cursor_column_ = column;
  // A wrap left pending would send the next character to the row below the chosen one.
  wrap_pending_ = false;
}

void Screen::set_colour(int foreground) {
  if (!in_range(foreground, 0, 31)) {
    fail(message::illegal_function_call, "setting colour " + std::to_string(foreground));
  }
  foreground_ = foreground;
}

void Screen::set_colour(int foreground, int background) {
  if (!in_range(foreground, 0, 31) || !in_range(background, 0, 15)) {
    fail(message::illegal_function_call, "setting colour " + pair_text(foreground, background, " on "));
  }
  foreground_ = foreground;
  background_ = background;
}

void Screen::scroll() {
  Page& page = pages_[active_page_];
  // The target starts before the source, so a forward copy of the overlapping rows reads each cell
  // before it is overwritten.
  std::copy(page.begin() + index_of(2, 1), page.begin() + index_of(scrolled_rows + 1, 1), page.begin());
  fill_rows(scrolled_rows, scrolled_rows);
}

void Screen::end_line() {
  wrap_pending_ = false;
  cursor_column_ = 1;
  if (cursor_row_ >= scrolled_rows) {
    scroll();
    cursor_row_ = scrolled_rows;
  } else {
    ++cursor_row_;
  }
}

void Screen::put(std::uint8_t character) {
  // A pending wrap comes first, or the new character would overwrite the one in column 80.
  if (wrap_pending_) end_line();
  at(active_page_, cursor_row_, cursor_column_) = in_colour(character);
  if (cursor_column_ == columns) {
    wrap_pending_ = true;
  } else {
    ++cursor_column_;
  }
}

void Screen::print(std::string_view text) {
  const auto room = [this] {
    return wrap_pending_ ? 0 : static_cast<std::size_t>(columns - cursor_column_ + 1);
  };
  // Seven characters at column 75 have room for 6, so they move to the next row. A pending wrap
  // leaves no room and is carried out here too.
  if (text.size() > room() && cursor_column_ != 1) end_line();
  // The empty text must leave here: below, next_column would be 80 and a pending wrap would be
  // lost. Any text still too long exceeds a whole row.
  if (text.empty() || text.size() > room()) {
    for (char character : text) put(static_cast<std::uint8_t>(character));
    return;
  }
  // The text fits the rest of the row (the progress row, for every record): the cells in
  // one go, and the cursor where put() would leave it. The colour is taken once: a cell's
  // bytes may alias the screen's members, which would be read again for every cell.
  const Cell colour = in_colour(' ');
  Cell* cells = &at(active_page_, cursor_row_, cursor_column_);
  for (char character : text) {
    *cells++ = Cell{static_cast<std::uint8_t>(character), colour.foreground, colour.background};
  }
  const auto next_column = cursor_column_ + static_cast<int>(text.size());
  // From column 75, six characters give 81 and a pending wrap; five give 80, with that column
  // still free.
  wrap_pending_ = next_column > columns;
  cursor_column_ = wrap_pending_ ? columns : next_column;
}

void Screen::print_line(std::string_view text) {
  print(text);
  end_line();
}

void Screen::copy_page(int from, int to) {
  if (!is_page(from) || !is_page(to)) {
    fail(message::illegal_function_call, "copying display page " + pair_text(from, to, " to "));
  }
  pages_[to] = pages_[from];
}

void Screen::select_pages(int active, int visible) {
  if (!is_page(active) || !is_page(visible)) {
    fail(message::illegal_function_call, "selecting display pages " + pair_text(active, visible, ", "));
  }
  // Cursor and colours are shared by the pages, so printing goes on at the same position.
  active_page_ = active;
  visible_page_ = visible;
}

}  // namespace cst

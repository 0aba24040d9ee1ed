#include "console/frame_painter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/cp437.h"
#include "console/sgr.h"

namespace cst {

namespace {

constexpr std::string_view reset_colours = "\x1b[0m";
constexpr std::string_view clear_terminal = "\x1b[2J";
constexpr std::string_view show_cursor = "\x1b[?25h";

// Rows and columns count from 1, the array from 0: with 80 columns, row 2 column 1 is cell 80.
std::size_t cell_index(int row, int column) {
  return static_cast<std::size_t>((row - 1) * Screen::columns + (column - 1));
}

bool shows_blank(std::uint8_t character) { return character == ' ' || character == 0 || character == 255; }

// Whether `cell` shows the same in the colours of `colours`: backgrounds 8-15 show as
// 0-7, and the foreground of a blank does not show.
bool shows_in(const Cell& cell, const Cell& colours) {
  return (cell.background & 7) == (colours.background & 7) &&
         (shows_blank(cell.character) || cell.foreground == colours.foreground);
}

bool looks_alike(const Cell& a, const Cell& b) { return a.character == b.character && shows_in(a, b); }

std::string cursor_position(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace

int FramePainter::shown_rows() const { return std::min(size_.rows, Screen::rows); }
int FramePainter::shown_columns() const { return std::min(size_.columns, Screen::columns); }

std::string FramePainter::update(const Screen& screen) {
  Frame wanted;
  for (int row = 1; row <= Screen::rows; ++row)
    for (int column = 1; column <= Screen::columns; ++column)
      wanted.cells[cell_index(row, column)] = screen.visible_cell(row, column);
  wanted.cursor_row = screen.cursor_row();
  wanted.cursor_column = screen.cursor_column();
  return draw(wanted);
}

void FramePainter::resize(TerminalSize size) {
  size_ = size;
  whole_ = true;
}

// Without a resize() before it the page equals itself and no cell is sent; whole_ is what forces
// the full drawing.
std::string FramePainter::repaint() {
  if (!drawn_) return {};
  Frame last = shown_;
  return draw(last);
}

std::string FramePainter::draw(const Frame& wanted) {
  std::string out;
  if (whole_) {
    out += reset_colours;
    out += clear_terminal;
    // With colours and cursor forgotten, the first cell sends a full colour sequence and an
    // absolute move.
    colour_.reset();
    cursor_known_ = false;
  }
  for (int row = 1; row <= shown_rows(); ++row) {
    for (int column = 1; column <= shown_columns(); ++column) {
      const Cell& cell = wanted.cells[cell_index(row, column)];
      // A skipped cell leaves the cursor behind; move_to() bridges the gap at the next changed
      // cell.
      if (!whole_ && looks_alike(cell, shown_.cells[cell_index(row, column)])) continue;
      move_to(out, row, column);
      paint(out, cell);
    }
  }
  // The page's cursor may lie outside a small terminal: row 25 becomes 24 on one of 24 rows.
  move_to(out, std::min(wanted.cursor_row, shown_rows()), std::min(wanted.cursor_column, shown_columns()));
  shown_ = wanted;
  whole_ = false;
  drawn_ = true;
  return out;
}

void FramePainter::move_to(std::string& out, int row, int column) {
  if (cursor_known_ && cursor_row_ == row) {
    if (cursor_column_ == column) return;
    if (column == 1) {
      out += '\r';
    } else {
      // From column 11 to 20 this gives ESC [ 9 C. A distance of one needs no number, as the
      // terminal takes a missing one as 1.
      int distance = column - cursor_column_;
      out += "\x1b[";
      if (std::abs(distance) > 1) out += std::to_string(std::abs(distance));
      out += distance > 0 ? 'C' : 'D';
    }
  } else {
    out += cursor_position(row, column);
  }
  cursor_known_ = true;
  cursor_row_ = row;
  cursor_column_ = column;
}

void FramePainter::paint(std::string& out, const Cell& cell) {
  if (!colour_ || !shows_in(cell, *colour_)) {
    out += sgr_sequence(cell.foreground, cell.background);
    colour_ = cell;
  }
  out += cp437_text(cell.character, glyphs_);
  // Past the terminal's last column the cursor waits to wrap; where it then stands
  // differs between terminals.
  if (++cursor_column_ > size_.columns) cursor_known_ = false;
}

// A row counts as used when one of its cells looks unlike a default Cell. With row 12 the last
// used, the cursor goes to its start and the line break takes it below, scrolling if that was the
// bottom row. An unused page gets no line break.
std::string FramePainter::leave() const {
  std::string out(reset_colours);
  if (drawn_) {
    int last_used = 0;
    for (int row = 1; row <= shown_rows(); ++row)
      for (int column = 1; column <= shown_columns(); ++column)
        if (!looks_alike(shown_.cells[cell_index(row, column)], Cell{})) last_used = row;
    out += cursor_position(std::max(last_used, 1), 1);
    if (last_used > 0) out += "\r\n";
  }
  out += show_cursor;
  return out;
}

}  // namespace cst

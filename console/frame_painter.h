#pragma once
// Turning the screen model into the bytes of a VT/ANSI terminal: only the cells that
// look different, cursor moves and colours where needed. It knows nothing of the
// terminal device; the presenter sends what it works out.

#include <array>
#include <optional>
#include <string>

#include "console/cp437.h"
#include "console/screen.h"

namespace cst {

struct TerminalSize {
  int rows = Screen::rows;
  int columns = Screen::columns;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// Works out the bytes that bring the terminal from what it shows to a screen's visible
// page: only the cells that look different, a cursor move only where the next cell is
// not where the cursor stands, a colour only where it changes.
class FramePainter {
 public:
  // The first update clears the terminal and draws every cell of the rows and columns
  // of the page that fit in `size`.
  FramePainter(TerminalSize size, GlyphSet glyphs) : glyphs_(glyphs), size_(size) {}

  // The bytes that show the visible page and the cursor of `screen`.
  std::string update(const Screen& screen);
  // The terminal was resized and its contents are lost: the next drawing clears it and
  // draws every cell.
  void resize(TerminalSize size);
  // The bytes that draw the last page again; none before the first update.
  std::string repaint();
  // The bytes that leave the terminal to the shell: colours reset, the cursor at the
  // start of the line below the last row used, and shown.
  std::string leave() const;

 private:
  struct Frame {
    std::array<Cell, Screen::rows * Screen::columns> cells{};
    int cursor_row = 1;
    int cursor_column = 1;
  };
  std::string draw(const Frame& wanted);
  void move_to(std::string& out, int row, int column);
  void paint(std::string& out, const Cell& cell);
  int shown_rows() const;
  int shown_columns() const;

  GlyphSet glyphs_;
  TerminalSize size_;
  bool whole_ = true;
  bool drawn_ = false;
  Frame shown_;
  bool cursor_known_ = false;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  std::optional<Cell> colour_;  // the colours the terminal writes in, when known
};

}  // namespace cst

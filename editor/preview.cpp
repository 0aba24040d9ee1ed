#include "editor/preview.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/board/dos_colours.h"
#include "common/text/text.h"
#include "console/screen.h"
#include "editor/colours.h"
#include "editor/elements.h"

namespace cst {

namespace {

// One piece of a preview row: a text from its column up to the next piece's, filled
// with blanks, in the colour of a slot. The blanks take the colour too; a later redraw
// prints only the text.
struct RowPiece {
  int column;
  Slot slot;
  std::string_view text;
};

// The elements' texts and the frame's pieces on a row, left to right.
std::vector<RowPiece> pieces_of_row(int row) {
  std::vector<RowPiece> pieces;
  for (const Slot slot : all_slots) {
    const Element& shown = element(slot);
    if (slot != Slot::frame && shown.row == row) pieces.push_back({shown.text_column, slot, shown.text});
  }
  for (const FramePiece& piece : frame_pieces()) {
    if (piece.row == row) pieces.push_back({piece.column, Slot::frame, piece.text});
  }
  std::ranges::sort(pieces, {}, &RowPiece::column);
  return pieces;
}

// Each row flows from column 1: blanks in the colour in effect up to its first piece,
// then the pieces; its last piece, as long as its text, ends the line.
void draw_preview_row(Screen& screen, const BySlot<float>& colours, int row) {
  const std::vector<RowPiece> pieces = pieces_of_row(row);
  if (!pieces.empty())
    screen.print(std::string(static_cast<std::size_t>(pieces.front().column - 1), ' '));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const RowPiece& piece = pieces[i];
    const std::size_t width = i + 1 < pieces.size()
                                  ? static_cast<std::size_t>(pieces[i + 1].column - piece.column)
                                  : piece.text.size();
    screen.set_colour(shown_colour(colours[piece.slot], "drawing the preview"));
    screen.print(pad_right(piece.text, width));
  }
  screen.print_line();
}

struct LegendEntry {
  int row;
  int column;
  std::string_view key;
  std::string_view description;
};

constexpr LegendEntry legend[] = {
    {18, 1, "       [D] ", "move cursor down"},     {18, 33, "[+] ", "move forward in color set"},
    {19, 1, "       [U] ", "move cursor up"},       {19, 33, "[-] ", "move backward in color set"},
    {20, 1, "       [L] ", "move cursor backward"}, {20, 33, "[S] ", "save .DAT file and exit"},
    {21, 1, "       [R] ", "move cursor forward"},
};

}  // namespace

void draw_preview(Screen& screen, const BySlot<float>& colours) {
  for (int row = 1; row <= preview_rows(); ++row) draw_preview_row(screen, colours, row);
}

void draw_legend(Screen& screen) {
  for (const LegendEntry& entry : legend) {
    screen.locate(entry.row, entry.column);
    screen.set_colour(yellow, black);
    screen.print(entry.key);
    screen.set_colour(bright_white, black);
    screen.print_line(entry.description);
  }
}

}  // namespace cst

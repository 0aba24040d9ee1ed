#include "editor/preview.h"

#include <string_view>
#include <vector>

#include "common/text.h"
#include "console/screen.h"
#include "editor/colours.h"
#include "editor/elements.h"

namespace cst {

namespace {

constexpr int colour_in_effect = 0;

// One piece of a preview row: a text filled with blanks to its width, in the colour of
// a slot. The blanks take the colour too; a later redraw prints only the text.
struct Piece {
  int slot;
  std::string_view text;
  int width;
};

Piece blanks(int width) { return {colour_in_effect, "", width}; }
Piece sample(int slot, int width) { return {slot, element(slot).text, width}; }
Piece bar(int width) { return {frame, frame_bar, width}; }
Piece frame_piece(std::string_view line) { return {frame, line, static_cast<int>(line.size())}; }

// Each row flows from column 1; its last piece ends the line.
std::vector<std::vector<Piece>> preview_rows() {
  return {
      {},
      {blanks(18), sample(banner_name, 14), sample(banner_presents, 9), sample(banner_product, 15)},
      {blanks(20), sample(update_last, 5), sample(update_word, 7), sample(update_date, 11),
       sample(update_at, 3), sample(update_time, 8)},
      {frame_piece(top_frame_line())},
      {bar(3), sample(head_rank, 6), bar(2), sample(head_name, 26), bar(2), sample(head_points, 7),
       bar(2), sample(head_title, 27), bar(1)},
      {frame_piece(middle_frame_line())},
      {bar(6), sample(row_rank, 3), bar(2), sample(row_name, 26), bar(5), sample(row_points, 4),
       bar(2), sample(row_title, 27), bar(1)},
      {frame_piece(bottom_frame_line())},
  };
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
  for (const auto& row : preview_rows()) {
    for (const Piece& piece : row) {
      if (piece.slot != colour_in_effect)
        screen.set_colour(shown_colour(colours[piece.slot], "drawing the preview"));
      screen.print(pad_right(piece.text, static_cast<std::size_t>(piece.width)));
    }
    screen.print_line();
  }
}

void draw_legend(Screen& screen) {
  for (const LegendEntry& entry : legend) {
    screen.locate(entry.row, entry.column);
    screen.set_colour(14, 0);
    screen.print(entry.key);
    screen.set_colour(15, 0);
    screen.print_line(entry.description);
  }
}

}  // namespace cst

#pragma once
// The elements of the preview, one for each colour slot: where each one's text and
// markers stand, and which element D, U, L and R select from it. The preview is a page
// header of the display screen, one table row and the page footer, with sample data, in
// the rows and columns the screen layout gives. The frame is the one element drawn in
// many pieces.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "common/board/scheme.h"
#include "common/board/screen_layout.h"

namespace cst {

struct Element {
  Slot slot{};
  int row = 0;
  // Character 26 stands left of the text, character 27 right of it; the frame has
  // only the second (0 for the first).
  int right_pointing_marker_column = 0;
  int left_pointing_marker_column = 0;
  // The text as the preview prints it again when the colour changes (the frame has
  // none).
  int text_column = 0;
  std::string_view text{};
  // The elements that D, U, L and R select, in that order.
  std::array<Slot, 4> moves{};
};

const Element& element(Slot slot);

// The element that an upper-cased key selects from `from`, or nothing when the key
// is not D, U, L or R.
std::optional<Slot> move_target(Slot from, std::string_view upper_key);

// A piece of the frame: a rule across the table, or a bar between its cells.
struct FramePiece {
  int row;
  int column;
  std::string_view text;
};

// Row by row, left to right.
std::span<const FramePiece> frame_pieces();

// The preview's rows from row 1 down to the last that holds an element or a piece of
// the frame.
int preview_rows();

}  // namespace cst

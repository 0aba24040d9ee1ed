#pragma once
// The 17 elements of the preview, element k being colour slot k: where each one's text
// and markers stand, and which element D, U, L and R select from it. The frame is the
// one element drawn in many pieces.

#include <array>
#include <optional>
#include <string_view>

namespace cst {

struct Element {
  int row;
  // Character 26 stands left of the text, character 27 right of it; the frame has
  // only the second (0 for the first).
  int right_pointing_marker_column;
  int left_pointing_marker_column;
  // The preview piece without its trailing blanks, printed again from this column
  // when the colour changes (the frame has none).
  int text_column;
  std::string_view text;
  // The elements that D, U, L and R select, in that order.
  std::array<int, 4> moves;
};

const Element& element(int slot);

// The element that an upper-cased key selects from `from`, or nothing when the key
// is not D, U, L or R.
std::optional<int> move_target(int from, std::string_view upper_key);

// The table frame: three lines of 76 characters and vertical bars between them.
inline constexpr std::array<int, 5> frame_bar_columns = {1, 10, 38, 47, 76};
inline constexpr std::string_view frame_bar = "\xB3";
std::string_view top_frame_line();
std::string_view middle_frame_line();
std::string_view bottom_frame_line();

}  // namespace cst

#pragma once
// The code page 437 box-drawing characters that frames and tables are drawn with.

#include <string_view>

namespace cst {

// A frame's corners and sides in one line style. Empty pieces draw nothing.
struct FrameGlyphs {
  std::string_view top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

inline constexpr FrameGlyphs single_line_frame = {"\xDA", "\xBF", "\xC0", "\xD9", "\xC4", "\xB3"};
inline constexpr FrameGlyphs double_line_frame = {"\xC9", "\xBB", "\xC8", "\xBC", "\xCD", "\xBA"};
inline constexpr FrameGlyphs double_vertical_frame = {"\xD6", "\xB7", "\xD3", "\xBD", "\xC4", "\xBA"};
inline constexpr FrameGlyphs double_horizontal_frame = {"\xD5", "\xB8", "\xD4", "\xBE", "\xCD",
                                                        "\xB3"};

// Where the bars inside a single-line table meet its frame and its inner rules.
struct JunctionGlyphs {
  std::string_view top_tee, bottom_tee, left_tee, right_tee, cross;
};

inline constexpr JunctionGlyphs single_line_junctions = {"\xC2", "\xC1", "\xC3", "\xB4", "\xC5"};

}  // namespace cst

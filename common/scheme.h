#pragma once
// The colour scheme: 17 colour slots, one per coloured element of the display screen,
// stored as 17 lines of COLORCST.DAT in the current directory.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cst {

enum Slot : int {
  banner_name = 1,
  banner_presents,
  banner_product,
  update_last,
  update_word,
  update_date,
  update_at,
  update_time,
  frame,
  head_rank,
  head_name,
  head_points,
  head_title,
  row_rank,
  row_name,
  row_points,
  row_title,
};
inline constexpr int slot_count = 17;
inline constexpr std::array<std::string_view, slot_count> slot_names = {
    "banner_name", "banner_presents", "banner_product", "update_last", "update_word",
    "update_date", "update_at",       "update_time",    "frame",       "head_rank",
    "head_name",   "head_points",     "head_title",     "row_rank",    "row_name",
    "row_points",  "row_title"};

inline constexpr std::string_view scheme_file_name = "COLORCST.DAT";

// Seventeen values indexed by slot number 1..17.
template <typename T>
struct BySlot {
  std::array<T, slot_count> values{};
  T& operator[](int slot) { return values[static_cast<std::size_t>(slot - 1)]; }
  const T& operator[](int slot) const { return values[static_cast<std::size_t>(slot - 1)]; }
};

// The 17 entries of COLORCST.DAT, each line taken whole; lines after the 17th are never
// read. Fails with "File not found" or "Input past end of file".
BySlot<std::string> read_scheme();

// The same, or nothing when there is no COLORCST.DAT; a file that is there but cannot be
// read still fails.
std::optional<BySlot<std::string>> read_scheme_if_present();

// "1".."15" become "@X01".."@X0F"; any other text is returned as it is.
std::string colour_code(std::string_view entry);

// The entry's lenient number value, with no range check ("abc" and "" give 0).
float colour_value(std::string_view entry);

// Replaces COLORCST.DAT with 17 lines, each value's decimal form without its blank.
void write_scheme(const BySlot<float>& values);

}  // namespace cst

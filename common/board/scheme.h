#pragma once
// The colour scheme: a colour slot for each coloured element of the display screen,
// stored as one line per slot in COLORCST.DAT in the current directory.

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/board/dos_colours.h"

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

struct SlotName {
  Slot slot;
  std::string_view name;
};

// Every slot in the order of the lines of COLORCST.DAT; the number of slots is the
// length of this table.
inline constexpr SlotName slot_table[] = {
    {banner_name, "banner_name"},
    {banner_presents, "banner_presents"},
    {banner_product, "banner_product"},
    {update_last, "update_last"},
    {update_word, "update_word"},
    {update_date, "update_date"},
    {update_at, "update_at"},
    {update_time, "update_time"},
    {frame, "frame"},
    {head_rank, "head_rank"},
    {head_name, "head_name"},
    {head_points, "head_points"},
    {head_title, "head_title"},
    {row_rank, "row_rank"},
    {row_name, "row_name"},
    {row_points, "row_points"},
    {row_title, "row_title"},
};
inline constexpr int slot_count = static_cast<int>(std::size(slot_table));

// Whether row k of a table with a row per slot is the row of slot k.
template <typename Table>
constexpr bool in_slot_order(const Table& table) {
  int slot = 0;
  for (const auto& row : table) {
    if (row.slot != ++slot) return false;
  }
  return slot == slot_count;
}
static_assert(in_slot_order(slot_table));

constexpr std::string_view slot_name(int slot) {
  return slot_table[static_cast<std::size_t>(slot - 1)].name;
}

inline constexpr std::string_view scheme_file_name = "COLORCST.DAT";

// One value per slot, indexed by slot number from 1.
template <typename T>
struct BySlot {
  std::array<T, slot_count> values{};
  T& operator[](int slot) { return values[static_cast<std::size_t>(slot - 1)]; }
  const T& operator[](int slot) const { return values[static_cast<std::size_t>(slot - 1)]; }
};

// The entries of COLORCST.DAT, one line per slot, each line taken whole; lines after
// the last slot's are never read. Fails with "File not found" or "Input past end of file".
BySlot<std::string> read_scheme();
// The same entries, line k as lines[k - 1]. A failure leaves the lines read before it in
// `lines`, so that the caller can tell which line the file ended before.
void read_scheme_lines(std::vector<std::string>& lines);
// The same, or nothing when there is no COLORCST.DAT; a file that is there but cannot be
// read still fails.
std::optional<BySlot<std::string>> read_scheme_if_present();

// The display screen's colour code of each foreground on black, "@X00" to "@X0F".
inline constexpr std::array<std::string_view, 16> foreground_codes = {
    "@X00", "@X01", "@X02", "@X03", "@X04", "@X05", "@X06", "@X07",
    "@X08", "@X09", "@X0A", "@X0B", "@X0C", "@X0D", "@X0E", "@X0F"};

// "1".."15" become their foreground codes "@X01".."@X0F"; any other text is returned
// as it is.
std::string colour_code(std::string_view entry);

// The entry's lenient number value, with no range check ("abc" and "" give 0).
float colour_value(std::string_view entry);

// Replaces COLORCST.DAT with one line per slot, each value's decimal form without its blank.
void write_scheme(const BySlot<float>& values);

}  // namespace cst

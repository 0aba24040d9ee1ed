#pragma once
// The colour scheme: a colour slot for each coloured element of the display screen,
// stored as one line per slot in COLORCST.DAT in the current directory.

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cst {

enum class Slot : int {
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
  // The slot's colour on the sample board, where the colour editor starts without a scheme.
  float sample_colour;
};

// Every slot in the order of the lines of COLORCST.DAT; the number of slots is the
// length of this table.
inline constexpr SlotName slot_table[] = {
    {Slot::banner_name, "banner_name", 14},
    {Slot::banner_presents, "banner_presents", 10},
    {Slot::banner_product, "banner_product", 11},
    {Slot::update_last, "update_last", 12},
    {Slot::update_word, "update_word", 7},
    {Slot::update_date, "update_date", 7},
    {Slot::update_at, "update_at", 10},
    {Slot::update_time, "update_time", 7},
    {Slot::frame, "frame", 11},
    {Slot::head_rank, "head_rank", 9},
    {Slot::head_name, "head_name", 15},
    {Slot::head_points, "head_points", 15},
    {Slot::head_title, "head_title", 15},
    {Slot::row_rank, "row_rank", 15},
    {Slot::row_name, "row_name", 14},
    {Slot::row_points, "row_points", 10},
    {Slot::row_title, "row_title", 11},
};
inline constexpr int slot_count = static_cast<int>(std::size(slot_table));

// The slot's line of COLORCST.DAT, counted from 1.
constexpr int slot_number(Slot slot) { return static_cast<int>(slot); }

// Whether row k of a table with a row per slot is the row of slot k.
template <typename Table>
constexpr bool in_slot_order(const Table& table) {
  int slot = 0;
  for (const auto& row : table) {
    if (slot_number(row.slot) != ++slot) return false;
  }
  return slot == slot_count;
}
static_assert(in_slot_order(slot_table));

constexpr std::string_view slot_name(Slot slot) {
  return slot_table[static_cast<std::size_t>(slot_number(slot) - 1)].name;
}

// Every slot, in the order of the lines.
inline constexpr auto all_slots = [] {
  std::array<Slot, slot_count> slots{};
  for (std::size_t row = 0; row < slots.size(); ++row) slots[row] = slot_table[row].slot;
  return slots;
}();

inline constexpr std::string_view scheme_file_name = "COLORCST.DAT";

// One value per slot, in the order of the lines.
template <typename T>
struct BySlot {
  std::array<T, slot_count> values{};
  constexpr T& operator[](Slot slot) { return values[index(slot)]; }
  constexpr const T& operator[](Slot slot) const { return values[index(slot)]; }

 private:
  static constexpr std::size_t index(Slot slot) { return static_cast<std::size_t>(slot_number(slot) - 1); }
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

// The entry's lenient number value, with no range check ("abc" and "" give 0).
float colour_value(std::string_view entry);

// Replaces COLORCST.DAT with one line per slot, each value's decimal form without its blank.
void write_scheme(const BySlot<float>& values);

}  // namespace cst

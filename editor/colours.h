#pragma once
// The editor's colour values: loaded from the scheme, shown as foreground colours.

#include <optional>
#include <string>

#include "common/board/scheme.h"

namespace cst {

// The colours of the sample board's COLORCST.DAT, slot by slot: where a board without a
// scheme starts, and what a save then writes as its new COLORCST.DAT.
inline constexpr BySlot<float> sample_colours = [] {
  BySlot<float> colours;
  for (const SlotName& row : slot_table) colours[row.slot] = row.sample_colour;
  return colours;
}();

// The lenient number of every entry of COLORCST.DAT, with no range test; nothing without
// the file.
std::optional<BySlot<float>> load_colours();

// The foreground that a colour value is drawn in: rounded to the nearest, a half to
// the even neighbour. Outside 0-31 it fails with "Illegal function call".
int shown_colour(float value, std::string place);

}  // namespace cst

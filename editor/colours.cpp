#include "editor/colours.h"

#include <utility>

#include "common/failure.h"
#include "common/number.h"

namespace cst {

namespace {

// The colours of the sample board's COLORCST.DAT, slot by slot.
constexpr BySlot<float> sample_scheme = {{14, 10, 11, 12, 7, 7, 10, 7, 11, 9, 15, 15, 15, 15, 14, 10, 11}};

}  // namespace

BySlot<float> load_colours() {
  const auto entries = read_scheme_if_present();
  if (!entries) return sample_scheme;
  BySlot<float> colours;
  for (int slot = 1; slot <= slot_count; ++slot) colours[slot] = colour_value((*entries)[slot]);
  return colours;
}

int shown_colour(float value, std::string place) {
  const double rounded = round_half_even(value);
  // Tested before the conversion, so that a huge or infinite value cannot overflow it.
  if (!(rounded >= 0 && rounded <= 31)) fail(message::illegal_function_call, std::move(place));
  return static_cast<int>(rounded);
}

}  // namespace cst

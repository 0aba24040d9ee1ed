#include "editor/colours.h"

#include <utility>

#include "common/system/failure.h"
#include "common/text/number.h"

namespace cst {

std::optional<BySlot<float>> load_colours() {
  const auto entries = read_scheme_if_present();
  if (!entries) return std::nullopt;
  BySlot<float> colours;
  for (const Slot slot : all_slots) colours[slot] = colour_value((*entries)[slot]);
  return colours;
}

int shown_colour(float value, std::string place) {
  const double rounded = round_half_even(value);
  // Tested before the conversion, so that a huge or infinite value cannot overflow it.
  if (!(rounded >= 0 && rounded <= 31)) fail(message::illegal_function_call, std::move(place));
  return static_cast<int>(rounded);
}

}  // namespace cst

#pragma once
// A user's points: the four counters weighted, in single precision, and the six
// characters of the rank line that show them.

#include <cstdint>
#include <optional>
#include <string>

#include "ranker/user_record.h"

namespace cst {

struct Weights {
  double a = 0;
  double b = 0;
  double c = 0;
  double d = 0;
};

// counter x weight, exactly, brought to the nearest single-precision value (ties to even).
float single_product(std::int32_t counter, double weight);

// The four single products added in double precision, the sum brought to single.
float points(const Counters& counters, const Weights& weights);

// The points' decimal form without its blank, filled with "0" on the left to the six
// characters of the rank line's points field. A longer form is rounded, half up, to as
// many decimals as fit; nothing when not even the whole number fits (and for infinite
// points).
std::optional<std::string> points_text(float points);

}  // namespace cst

#include "ranker/points.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/text/number.h"
#include "ranker/rank_line.h"

namespace cst {

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

// The smallest magnitude whose whole number, rounded half up, has seven digits.
constexpr double seven_digits = 999999.5;

constexpr std::array<double, 7> powers_of_ten = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};

std::string digits(std::uint64_t value) {
  std::array<char, 24> buffer;
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

// The decimal form of `value` rounded half up to `decimals` places, trailing zeros
// dropped, no "0" before the point; |value| < seven_digits.
std::string rounded_form(float value, int decimals) {
  const double scale = powers_of_ten[static_cast<std::size_t>(decimals)];
  // A float times a power of ten up to 10^6 is exact in double.
  const auto scaled = static_cast<std::uint64_t>(std::round(std::fabs(double{value}) * scale));
  const auto unit = static_cast<std::uint64_t>(scale);
  std::string fraction = digits(scaled % unit + unit).substr(1);
  fraction.erase(fraction.find_last_not_of('0') + 1);

  std::string text = value < 0 && scaled != 0 ? "-" : "";
  const std::uint64_t whole = scaled / unit;
  if (whole != 0 || fraction.empty()) text += digits(whole);
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// The longest rounding of `value` whose form fits the points text.
std::optional<std::string> fitted_form(float value) {
  if (std::fabs(double{value}) >= seven_digits) return std::nullopt;
  for (int decimals = 6; decimals >= 0; --decimals) {
    std::string text = rounded_form(value, decimals);
    if (text.size() <= rank_points_width) return text;
  }
  return std::nullopt;
}

}  // namespace

float single_product(std::int32_t counter, double weight) {
  const double factor = counter;
  const double product = factor * weight;
  const float nearest = single_precision(product);
  if (double{nearest} == product || !std::isfinite(nearest)) return nearest;
  // The double product may itself have been rounded onto the midpoint between two
  // floats; then the exact product's side of the midpoint decides, not the tie rule.
  const float other = std::nextafter(nearest, product > nearest ? infinity : -infinity);
  if ((double{nearest} + double{other}) / 2 != product) return nearest;
  const double error = std::fma(factor, weight, -product);
  if (error == 0) return nearest;
  return (error > 0) == (other > nearest) ? other : nearest;
}

float points(const Counters& counters, const Weights& weights) {
  const double sum = double{single_product(counters.a, weights.a)} +
                     double{single_product(counters.b, weights.b)} +
                     double{single_product(counters.c, weights.c)} +
                     double{single_product(counters.d, weights.d)};
  return single_precision(sum);
}

std::optional<std::string> points_text(float points) {
  if (!std::isfinite(points)) return std::nullopt;
  std::optional<std::string> text = bare_single_decimal_form(points);
  // An exponent form counts as too long: the rank line needs plain digits to sort.
  const auto exponent = [](char c) { return c == 'E' || c == 'D'; };
  if (text->size() > rank_points_width || std::ranges::any_of(*text, exponent)) {
    text = fitted_form(points);
    if (!text) return std::nullopt;
  }
  // Copied into a field of zeros rather than inserted: this runs for every ranked user.
  std::string filled(rank_points_width, '0');
  std::ranges::copy(*text, filled.end() - static_cast<std::ptrdiff_t>(text->size()));
  return filled;
}

}  // namespace cst

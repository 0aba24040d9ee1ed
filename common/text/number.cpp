#include "common/text/number.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "common/system/failure.h"
#include "common/text/text.h"

namespace cst {

namespace {

// ---- the decimal form ----

struct FormStyle {
  int digits;            // significant digits at most
  char exponent_letter;  // 'E' single, 'D' double
  double whole_limit;    // 10^digits, the first whole number with more digits
};

constexpr FormStyle single_style{7, 'E', 1e7};
constexpr FormStyle double_style{16, 'D', 1e16};

// Room for the exact expansion of any double: at most 767 significant digits.
constexpr std::size_t exact_room = 832;

// Digits after the first that to_chars must write for the expansion of `magnitude`
// (positive, finite) to be exact rather than rounded: every binary place below the
// point adds one decimal place, and log10 counts the places above it (one to spare).
int exact_precision(double magnitude) {
  int binary_exponent = 0;
  const double fraction = std::frexp(magnitude, &binary_exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int lowest_bit = binary_exponent - 53 + std::countr_zero(mantissa);
  const int places_below_point = std::max(0, -lowest_bit);
  const int leading_power = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  return leading_power + places_below_point;
}

// A value rounded to a number of significant digits: digits d1 d2 ... without trailing
// zeros, standing for d1.d2... x 10^exponent.
struct RoundedDigits {
  std::array<char, 17> digits{};
  int count = 0;
  int exponent = 0;
};

void add_one_in_last_place(RoundedDigits& rounded) {
  int i = rounded.count - 1;
  while (i >= 0 && rounded.digits[i] == '9') rounded.digits[i--] = '0';
  if (i >= 0) {
    ++rounded.digits[i];
  } else {
    rounded.digits[0] = '1';  // all nines: 9.99 becomes 10.0
    ++rounded.exponent;
  }
}

// Rounds the exact decimal expansion of `magnitude` half up to `significant` digits.
RoundedDigits round_exact_expansion(double magnitude, int significant) {
  std::array<char, exact_room> exact;
  const auto written = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude,
                                     std::chars_format::scientific, exact_precision(magnitude));
  // "d.ddd...e+XX": the first digit, the point, the rest, the exponent.
  const char* mark = std::find(exact.data(), written.ptr, 'e');
  const char* exponent_start = mark + (mark[1] == '+' ? 2 : 1);
  RoundedDigits rounded;
  std::from_chars(exponent_start, written.ptr, rounded.exponent);

  // The digit string is the first digit followed by those after the point.
  auto digit = [&](int i) { return i == 0 ? exact[0] : exact[i + 1]; };
  const int available = static_cast<int>(mark - exact.data()) - 1;

  rounded.count = std::min(available, significant);
  for (int i = 0; i < rounded.count; ++i) rounded.digits[i] = digit(i);
  if (available > significant && digit(significant) >= '5') add_one_in_last_place(rounded);
  while (rounded.count > 1 && rounded.digits[rounded.count - 1] == '0') --rounded.count;
  return rounded;
}

void append_fixed(std::string& form, const RoundedDigits& rounded) {
  const std::string_view digits(rounded.digits.data(), rounded.count);
  if (rounded.exponent < 0) {
    form += '.';
    form.append(-rounded.exponent - 1, '0');
    form += digits;
    return;
  }
  const auto whole_places = static_cast<std::size_t>(rounded.exponent) + 1;
  form += digits.substr(0, whole_places);
  if (digits.size() > whole_places) {
    form += '.';
    form += digits.substr(whole_places);
  } else {
    form.append(whole_places - digits.size(), '0');
  }
}

void append_exponent_form(std::string& form, const RoundedDigits& rounded, char letter) {
  form += rounded.digits[0];
  if (rounded.count > 1) {
    form += '.';
    form.append(rounded.digits.data() + 1, rounded.count - 1);
  }
  form += letter;
  form += rounded.exponent < 0 ? '-' : '+';
  const int size = std::abs(rounded.exponent);
  if (size < 10) form += '0';
  std::array<char, 8> places;
  form.append(places.data(), std::to_chars(places.begin(), places.end(), size).ptr);
}

// What stands in the sign's place: "-" or a blank, or "-" alone in a bare form.
enum class SignPlace { blank_or_minus, minus_only };

std::string decimal_form(double value, FormStyle style, SignPlace sign) {
  std::string form = value < 0 ? "-" : sign == SignPlace::minus_only ? "" : " ";
  const double magnitude = std::fabs(value);
  if (std::isnan(magnitude)) return form + "NAN";
  if (std::isinf(magnitude)) return form + "INF";
  if (magnitude == 0) return form + '0';  // negative zero too
  // A whole number of at most the precision's digits is its digits: the common case of
  // points and levels, written without the exact expansion.
  if (magnitude < style.whole_limit && magnitude == std::floor(magnitude)) {
    std::array<char, 20> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), static_cast<std::uint64_t>(magnitude)).ptr;
    return form.append(digits.data(), end);
  }

  const RoundedDigits rounded = round_exact_expansion(magnitude, style.digits);
  // Fixed form while the digits before the point fit the precision and the zeros
  // after it do not outnumber it.
  if (rounded.exponent >= -style.digits && rounded.exponent < style.digits) {
    append_fixed(form, rounded);
  } else {
    append_exponent_form(form, rounded, style.exponent_letter);
  }
  return form;
}

// ---- the lenient conversion ----

bool is_skipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// The position of the next character at or after `pos` that is not skipped.
std::size_t next_significant(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_skipped(text[pos])) ++pos;
  return pos;
}

char upper_at(std::string_view text, std::size_t pos) {
  return pos < text.size() ? upper_letter(text[pos]) : '\0';
}

// Appends the decimal digits from `pos` on to `number`; returns how many there were.
int collect_digits(std::string_view text, std::size_t& pos, std::string& number) {
  int count = 0;
  for (pos = next_significant(text, pos); pos < text.size() && is_decimal_digit(text[pos]);
       pos = next_significant(text, pos + 1)) {
    number += text[pos];
    ++count;
  }
  return count;
}

// The radix of a text that starts with "&H" (16) or "&O" (8), 0 for one that starts with
// "&" and another letter, nothing for the rest; `pos` is then after the letter.
std::optional<int> radix_prefix(std::string_view text, std::size_t& pos) {
  const std::size_t start = next_significant(text, 0);
  if (upper_at(text, start) != '&') return std::nullopt;
  pos = next_significant(text, start + 1);
  const char letter = upper_at(text, pos++);
  return letter == 'H' ? 16 : letter == 'O' ? 8 : 0;
}

// A number read so far: its value, and the position at which reading stopped.
struct RadixNumber {
  double value = 0;
  std::size_t stop = 0;
  int digits = 0;
};

// The digits of `radix` (8 or 16) from `pos` on; the value 0 when there are none.
RadixNumber radix_number(std::string_view text, std::size_t pos, int radix) {
  RadixNumber number;
  for (pos = next_significant(text, pos);; pos = next_significant(text, pos + 1), ++number.digits) {
    const char c = upper_at(text, pos);
    int digit = radix;
    if (is_decimal_digit(c)) digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit >= radix) {
      number.stop = pos;
      return number;
    }
    number.value = number.value * radix + digit;
  }
}

// The characters of a decimal number as from_chars reads them: "-", digits, ".",
// digits, "e", "-", digits; blanks left out, "D" written as "e", "+" dropped.
// Empty when the text holds no mantissa digit. `stop` is the position of the first
// character that was not read.
std::string collect_decimal(std::string_view text, std::size_t& stop) {
  std::string number;
  std::size_t pos = next_significant(text, 0);
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    if (text[pos] == '-') number += '-';
    ++pos;
  }
  int mantissa_digits = collect_digits(text, pos, number);
  if (pos < text.size() && text[pos] == '.') {
    number += '.';
    mantissa_digits += collect_digits(text, ++pos, number);
  }
  stop = pos;
  if (mantissa_digits == 0) return {};

  const char marker = upper_at(text, pos);
  if (marker != 'E' && marker != 'D') return number;
  const std::size_t mantissa_end = number.size();
  number += 'e';
  pos = next_significant(text, pos + 1);
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    if (text[pos] == '-') number += '-';
    ++pos;
  }
  if (collect_digits(text, pos, number) == 0) {
    number.resize(mantissa_end);  // "5E" is 5
  } else {
    stop = pos;
  }
  return number;
}

// Whether a number that from_chars found out of range lies beyond the largest double
// rather than below the smallest: the power of ten of its first significant digit,
// together with its exponent, decides.
bool beyond_largest(std::string_view number) {
  const auto marker = std::min(number.find('e'), number.size());
  const std::string_view mantissa = number.substr(0, marker);
  const auto point = static_cast<long>(std::min(mantissa.find('.'), mantissa.size()));
  const auto first = static_cast<long>(mantissa.find_first_of("123456789"));
  const long leading_power = first < point ? point - first - 1 : point - first;

  long exponent = 0;
  if (marker < number.size()) {
    const char* start = number.data() + marker + 1;
    if (std::from_chars(start, number.data() + number.size(), exponent).ec != std::errc{}) {
      exponent = *start == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
  }
  return leading_power + exponent > 0;
}

}  // namespace

std::string single_decimal_form(float value) { return decimal_form(value, single_style, SignPlace::blank_or_minus); }

std::string double_decimal_form(double value) { return decimal_form(value, double_style, SignPlace::blank_or_minus); }

std::string bare_single_decimal_form(float value) { return decimal_form(value, single_style, SignPlace::minus_only); }

std::string bare_double_decimal_form(double value) { return decimal_form(value, double_style, SignPlace::minus_only); }

double number_value(std::string_view text) {
  std::size_t pos = 0;
  if (const auto radix = radix_prefix(text, pos)) {
    const double value = *radix == 0 ? 0 : radix_number(text, pos, *radix).value;
    if (std::isinf(value)) fail(message::overflow, "converting " + std::string(text));
    return value;
  }

  // Plain digits, as in a points text, that a double holds exactly.
  if (!text.empty() && text.size() <= 15 && std::ranges::all_of(text, is_decimal_digit)) {
    std::uint64_t whole = 0;
    for (const char digit : text) whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
    return static_cast<double>(whole);
  }
  const std::string number = collect_decimal(text, pos);
  if (number.empty()) return 0;
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (beyond_largest(number)) fail(message::overflow, "converting " + std::string(text));
    return number.front() == '-' ? -0.0 : 0.0;  // too small for a double
  }
  return value;
}

bool reads_in_full(std::string_view text) {
  std::size_t pos = 0;
  if (const auto radix = radix_prefix(text, pos)) {
    if (*radix == 0) return false;
    const RadixNumber number = radix_number(text, pos, *radix);
    return number.digits > 0 && number.stop == text.size();
  }
  return !collect_decimal(text, pos).empty() && pos == text.size();
}

float single_precision(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  // From half a last place (2^104) above the largest float on, the value rounds to infinity.
  constexpr double overflow_edge = largest + 0x1p103;
  if (std::fabs(value) >= overflow_edge) {
    return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(value > 0 ? 1 : -1));
  }
  return static_cast<float>(value);
}

double round_half_even(double value) {
  const double nearest = std::round(value);  // halves away from zero
  if (std::fabs(nearest - value) == 0.5 && std::fmod(nearest, 2.0) != 0) {
    return nearest - std::copysign(1.0, value);
  }
  return nearest;
}

double round_down(double value) { return std::floor(value); }

bool fits_16_bit(double whole_value) {
  return whole_value >= std::numeric_limits<std::int16_t>::min() &&
         whole_value <= std::numeric_limits<std::int16_t>::max();
}

// The place is copied only on failure: a level is stored for every titled user.
std::int16_t fit_16_bit(double whole_value, std::string_view place) {
  if (!fits_16_bit(whole_value)) fail(message::overflow, std::string(place));
  return static_cast<std::int16_t>(whole_value);
}

}  // namespace cst

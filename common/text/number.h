#pragma once
// Numbers as the programs write and read them: the decimal form of single- and
// double-precision values, the lenient conversion of text to a number, rounding.

#include <cstdint>
#include <string>
#include <string_view>

namespace cst {

// The decimal form of a single-precision value: a blank (zero and positive) or "-",
// then at most 7 significant digits of the exact binary value, rounded half up on the
// decimal digits, trailing zeros dropped, no "0" before the point of a value below 1;
// the exponent form ("1.234568E+07", at least two exponent digits) when the value
// needs more than 7 digits before the point or its decimal exponent is beyond 7 in size.
//   0.5f -> " .5"   12345678.f -> " 1.234568E+07"   -5.f -> "-5"   100000.f -> " 100000"
std::string single_decimal_form(float value);

// The same for a double-precision value with 16 significant digits and "D" for "E".
std::string double_decimal_form(double value);

// single_decimal_form without its leading blank ("-" stays): 0.5f -> ".5", 15.f -> "15".
std::string bare_single_decimal_form(float value);

// double_decimal_form without its leading blank.
std::string bare_double_decimal_form(double value);

// The lenient conversion: blanks, TAB, CR and LF are skipped wherever they stand; an
// optional sign, digits, one point and an exponent (E or D, optional sign) are read as
// far as they go; "&H" and "&O" start a hexadecimal or octal number; reading stops at
// the first character that cannot continue the number; no number gives 0.
//   "1,000" -> 1   "1 000" -> 1000   "abc" -> 0   " 5" -> 5   "&HFF" -> 255
double number_value(std::string_view text);

// Whether number_value reads all of `text`, the skipped characters aside, as its number,
// so that the text says the number it gives: " 90 ", "1 000", "-2.5E3", "&HFF" do;
// "", "ninety", "12abc", "1,000", "5E", "&H" do not.
bool reads_in_full(std::string_view text);

// The value brought to single precision, to the nearest, ties to even; beyond the
// single-precision range it becomes an infinity of its sign (a plain cast would be
// undefined there).
float single_precision(double value);

// To the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double round_half_even(double value);

// Towards minus infinity (20.7 -> 20, -1.5 -> -2).
double round_down(double value);

// Whether a whole value lies within -32768..32767.
bool fits_16_bit(double whole_value);

// A whole value as a 16-bit integer; outside -32768..32767 it fails with "Overflow".
std::int16_t fit_16_bit(double whole_value, std::string_view place);

}  // namespace cst

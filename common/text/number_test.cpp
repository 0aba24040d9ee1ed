/*
 * Checks the decimal forms, the lenient conversion, the rounding and the 16-bit narrowing on
 * tables of inputs with their expected results. The decimal-form tables go through one shared
 * template, and the other tests loop over tables of their own or compare values directly. Results
 * are compared for exact equality, without tolerance, because a neighbouring double or a different
 * last digit is an error here. Where a conversion must fail, the test catches the Failure and
 * compares both its message and its place. The tests share no state, so they may run in any order.
 */
#include "common/text/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/system/failure.h"

namespace cst {
namespace {

// The value keeps the type under test, so 0.1f reaches the function as the float nearest .1 and
// not as the double.
template <typename Value>
struct FormCase {
  Value value;
  const char* form;
  const char* why;
};

// Value is deduced from both the table and the function, so a float table passed with a double
// function does not compile.
template <typename Value, std::size_t count>
void expect_forms(const FormCase<Value> (&cases)[count], std::string (*form)(Value)) {
  for (const auto& c : cases) {
    // The trace lasts for one turn of the loop, so a mismatch is reported with the reason of its
    // own case.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(form(c.value), c.form) << "value " << c.value;
  }
}

// The digits come from the exact binary value, not from its shortest text. 1.0078125 is exactly
// halfway at seven digits and goes up to 1.007813, where half to even would give 1.007812. For
// 999999.96875 the seven nines carry to a single 1 with exponent 6, and the fixed form then pads
// it with zeros to 1000000.
TEST(SingleDecimalForm, WritesExactBinaryValueRoundedHalfUp) {
  const FormCase<float> cases[] = {
      {0.5f, " .5", "no 0 before the point"},
      {-0.25f, "-.25", "the minus takes the blank's place"},
      {-5.f, "-5", "whole numbers have no point"},
      {0.f, " 0", "zero"},
      {-0.f, " 0", "negative zero is zero"},
      {12.5f, " 12.5", ""},
      {100000.f, " 100000", "trailing zeros of whole numbers stay"},
      {0.1f, " .1", "exact value is .100000001490116..."},
      {1.0000155f, " 1.000015", "exact value is 1.00001549..., only its shortest text ends in 5"},
      {1.0078125f, " 1.007813", "exact tie goes up, not to the even digit"},
      {1234568.5f, " 1234569", "exact tie in the first place after the point"},
      {std::nextafter(1.f, 0.f), " .9999999", "exact value .99999994..."},
      {std::nextafter(2.f, 0.f), " 2", "1.99999988... carries through every digit"},
      {999999.96875f, " 1000000", "carry into a seventh place before the point"},
      {1.5e-7f, " .00000015", "exact value 1.49999996E-07 rounds up to 1.5"},
  };
  expect_forms(cases, single_decimal_form);
}

// The form is chosen by the exponent after rounding. 1e-8f is 9.99999994E-09 exactly, and its
// carry moves the exponent from -9 to -8, still below -7, so the exponent form stays. 9999999 is
// written directly as a whole number, while 1e7 reaches the limit and takes the rounding path.
TEST(SingleDecimalForm, SwitchesToExponentFormBeyondSevenPlaces) {
  const FormCase<float> cases[] = {
      {9999999.f, " 9999999", "seven places before the point"},
      {1e7f, " 1E+07", "eight places before the point"},
      {12345678.f, " 1.234568E+07", ""},
      {1e38f, " 1E+38", "9.99999968E+37 rounds into the next power of ten"},
      {1e-7f, " .0000001", "exponent -7 is still fixed"},
      {1e-8f, " 1E-08", "9.99999994E-09 carries to exponent -8"},
      {1.5e-8f, " 1.5E-08", ""},
      {-2.5e-12f, "-2.5E-12", ""},
      {9.99999951e-17f, " 1E-16", "seven nines and a 5 carry"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45", "smallest subnormal"},
      {std::numeric_limits<float>::max(), " 3.402823E+38", "largest float"},
  };
  expect_forms(cases, single_decimal_form);
}

// Here the carry can change the form: 1e-16 starts with exponent -17 and rounds to 1 with exponent
// -16, the lowest that is still fixed, giving fifteen zeros and a 1. The smallest subnormal asks
// to_chars for 751 digits after the first (1074 binary places less 323), which must fit the buffer
// of 832.
TEST(DoubleDecimalForm, KeepsSixteenDigitsAndWritesDForTheExponent) {
  const FormCase<double> cases[] = {
      {0.1, " .1", "exact value .1000000000000000055..."},
      {double{0.1f}, " .1000000014901161", "the float nearest .1, seen in double precision"},
      {9999999.5, " 9999999.5", "eight digits fit a double"},
      {-5, "-5", ""},
      {658, " 658", ""},
      {-0.0, " 0", ""},
      {1234567890123456.5, " 1234567890123457", "exact tie goes up"},
      {1e15, " 1000000000000000", "sixteen places before the point"},
      {9999999999999998, " 9999999999999998", "the largest whole double below 1D+16"},
      {1e16, " 1D+16", "seventeen places before the point"},
      {1e-16, " .0000000000000001", "9.99...98E-17 carries back into fixed form"},
      {1e-17, " 1D-17", ""},
      {1e24, " 1D+24", "9.99...98E+23 carries into the next power of ten"},
      {-1.5e-20, "-1.5D-20", ""},
      {1e300, " 1D+300", "three exponent digits"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324", "longest exact expansion"},
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308", ""},
  };
  expect_forms(cases, double_decimal_form);
}

// These values must be answered before the digits are worked out, as they have no decimal
// expansion. NaN is not below zero, so it gets the blank.
TEST(DecimalForm, InfinityAndNanGiveAShortText) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(single_decimal_form(infinity), " INF");
  EXPECT_EQ(single_decimal_form(-infinity), "-INF");
  EXPECT_EQ(single_decimal_form(std::numeric_limits<float>::quiet_NaN()), " NAN");
  EXPECT_EQ(double_decimal_form(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(BareSingleDecimalForm, DropsOnlyTheLeadingBlank) {
  EXPECT_EQ(bare_single_decimal_form(0.5f), ".5");
  EXPECT_EQ(bare_single_decimal_form(15.f), "15");
  EXPECT_EQ(bare_single_decimal_form(0.f), "0");
  EXPECT_EQ(bare_single_decimal_form(-5.f), "-5");
  EXPECT_EQ(bare_single_decimal_form(1e7f), "1E+07");
}

// An exponent counts only if a digit follows it: "5E-x" falls back to 5, and "1E2.5" stops at the
// point with 100. For "1e-400" the first digit's power, 0, plus the exponent is negative, so the
// result is 0 and not an overflow.
TEST(NumberValue, ReadsAsFarAsTheNumberGoes) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},           {"abc", 0},          {" 5", 5},           {"1,000", 1},
      {"1 000", 1000},   {"\t1\r\n2", 12},    {"+7", 7},           {" - 1 2 . 5", -12.5},
      {".5", 0.5},       {"5.", 5},           {"1.2.3", 1.2},      {"12abc", 12},
      {".", 0},          {"-", 0},            {"-.", 0},           {"--5", 0},
      {"+-5", 0},        {"E5", 0},           {".E5", 0},          {"5E", 5},
      {"5E+", 5},        {"5E-x", 5},         {"1E3", 1000},       {"1e3", 1000},
      {"1D2", 100},      {"1d-2", 0.01},      {"2.5E+1", 25},      {"1 e 2", 100},
      {"1E2E3", 100},    {"1E2.5", 100},      {"000658", 658},     {"0000-5", 0},
      {"&HFF", 255},     {"&hff", 255},       {"&H 1 0", 16},      {"&H", 0},
      {"&HG", 0},        {"&O17", 15},        {"&o17", 15},        {"&O8", 0},
      {"&", 0},          {"&X1", 0},          {"0.1", 0.1},        {"1 2 3 . 4 5", 123.45},
      {"1e-400", 0},     {"0e99999", 0},      {"1E-99999999999999999999", 0},
      {"1000000000000000000000000000000e-330", 1e-300},
      {"999999999999999", 999999999999999}, {"12345678901234567890", 12345678901234567890.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(number_value(c.text), c.value);
  }
  // A text ends where its view ends, whatever digits follow it in memory.
  const struct {
    std::string_view whole;
    std::size_t length;
    double value;
  } cut[] = {{"1234", 2, 12}, {"1.25", 3, 1.2}, {"5E3", 2, 5}, {"&HFF", 3, 15}};
  // The cuts end inside plain digits, a fraction, an exponent and a hexadecimal number, since each
  // is read by different code. "5E3" cut to two characters is "5E", which gives 5.
  for (const auto& c : cut) EXPECT_EQ(number_value(c.whole.substr(0, c.length)), c.value) << c.whole;
}

// A text says its number when the conversion reads all of it; blanks do not count.
TEST(ReadsInFull, OnlyATextThatIsOneNumberThroughout) {
  // A text fails either because it has no digit or because reading stops early. "5E" converts to
  // 5, but its stop stays at the E, position 1 of 2. "&H" is read to its end and fails for want of
  // digits.
  const struct {
    const char* text;
    bool in_full;
  } cases[] = {
      {"90", true},     {" 90 ", true},    {"1 000", true},   {"\t-2.5E+3\r\n", true},
      {"+7", true},     {".5", true},      {"5.", true},      {"1d-2", true},
      {"000658", true}, {"&HFF", true},    {"&h 1 f", true},  {"&O17", true},
      {"", false},      {"   ", false},    {"ninety", false}, {"12abc", false},
      {"1,000", false}, {"1.2.3", false},  {"5E", false},     {"5E+", false},
      {"1E2.5", false}, {"-", false},      {".", false},      {"0000-5", false},
      {"&H", false},    {"&HFG", false},   {"&O8", false},    {"&X1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reads_in_full(c.text), c.in_full);
  }
}

// "0.00001E99999999999999999999" has an exponent too long even for a long, which is then taken as
// the largest int; the leading power -5 leaves the sum positive, hence overflow. The 300
// hexadecimal digits come near 2^1200 and turn the running value into infinity.
TEST(NumberValue, TooLargeIsOverflow) {
  const std::string too_large[] = {
      "1E400", "-1e400", "1D309", "1.8e308", "0.00001E99999999999999999999",
      "1" + std::string(400, '0'), "&H" + std::string(300, 'F'),
  };
  for (const auto& text : too_large) {
    SCOPED_TRACE(text);
    try {
      number_value(text);
      // Without this line a conversion that returns normally would pass unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), "Overflow");
      EXPECT_EQ(failure.place(), "converting " + text);
    }
  }
}

// Floats from 2^24 on are 2 apart, so 16777217 is a tie that goes down to 16777216 and 16777219
// one that goes up to 16777220. Above the largest float, 2^102 is a quarter of a last place and
// rounds back, while 2^103 is half of one and gives infinity.
TEST(SinglePrecision, RoundsToNearestAndOverflowsToInfinity) {
  constexpr float largest = std::numeric_limits<float>::max();
  constexpr float infinity = std::numeric_limits<float>::infinity();
  const struct {
    double value;
    float single;
  } cases[] = {
      {0.1, 0.1f},          {16777217.0, 16777216.0f},          {16777219.0, 16777220.0f},
      {largest, largest},   {double(largest) + 0x1p102, largest}, {double(largest) + 0x1p103, infinity},
      {1e39, infinity},     {-1e39, -infinity},                  {-double(largest), -largest},
  };
  for (const auto& c : cases) EXPECT_EQ(single_precision(c.value), c.single) << c.value;
  // NaN equals nothing, itself included, so it cannot stand in the table.
  EXPECT_TRUE(std::isnan(single_precision(std::nan(""))));
}

// 2.5 first rounds to 3, which is odd and exactly a half away, so 1 is taken back. The last two
// cases would go wrong if rounding were done by adding 0.5 and taking the floor: the sums
// themselves round, to 1 and to 4503599627370498.
TEST(Rounding, HalfGoesToTheEvenNeighbour) {
  const struct {
    double value, rounded;
  } cases[] = {
      {2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},
      {1.5, 2},   {2.4, 2},   {2.6, 3},   {-2.6, -3}, {0.49999999999999994, 0},
      {4503599627370497.0, 4503599627370497.0},
  };
  for (const auto& c : cases) EXPECT_EQ(round_half_even(c.value), c.rounded) << c.value;
}

// The negative cases tell this from dropping the fraction, which would give -1 and 0.
TEST(Rounding, DownGoesTowardsMinusInfinity) {
  EXPECT_EQ(round_down(20.7), 20);
  EXPECT_EQ(round_down(-1.5), -2);
  EXPECT_EQ(round_down(-0.1), -1);
  EXPECT_EQ(round_down(5), 5);
}

TEST(Fit16Bit, AcceptsTheSixteenBitRangeOnly) {
  EXPECT_EQ(fit_16_bit(32767, "here"), 32767);
  EXPECT_EQ(fit_16_bit(-32768, "here"), -32768);
  // NaN fails too, because both range comparisons are false for it; it must not reach the cast to
  // an integer.
  for (double outside : {32768.0, -32769.0, 1e10, std::nan("")}) {
    SCOPED_TRACE(outside);
    try {
      fit_16_bit(outside, "setting the level");
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), "Overflow");
      EXPECT_EQ(failure.place(), "setting the level");
    }
  }
}

}  // namespace
}  // namespace cst

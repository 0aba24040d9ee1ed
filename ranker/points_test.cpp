#include "ranker/points.h"

#include <gtest/gtest.h>

#include <limits>

namespace cst {
namespace {

struct ProductCase {
  std::int32_t counter;
  double weight;
  float expected;
};

// The double product of these lands exactly on a midpoint between two floats while
// the exact product lies off it, so rounding the double product would pick wrongly.
TEST(SingleProduct, RoundsTheExactProductNotTheDoubleOne) {
  const ProductCase cases[] = {
      {3, 0x1.555556aaaaaabp-2, 0x1.000002p+0f},    // just above 1 + 2^-24: up, not to even 1
      {3, 0x1.5555595555555p-2, 0x1.000002p+0f},    // just below 1 + 3 * 2^-24: down, not to even
      {-3, 0x1.5555595555555p-2, -0x1.000002p+0f},  // the same below zero
      {3, 0x1.555556aaaaaaap-2, 1.0f},              // just below the midpoint: down
      {1, 0x1.000001p+0, 1.0f},                     // an exact tie goes to the even float
      {1, 0x1.000003p+0, 0x1.000004p+0f},
      {10, 2.5, 25.0f},
      {3, 0.1, 0.3f},
      {-32768, 1, -32768.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(single_product(c.counter, c.weight), c.expected) << c.counter << " x " << c.weight;
  }
}

TEST(Points, AddsTheFourWeightedCounters) {
  // counter_a 10, counter_b 20, counter_c 3, counter_d 1 with weights 1, 2, 0, 5
  EXPECT_EQ(points({10, 20, 3, 1}, {1, 2, 0, 5}), 55.0f);
  EXPECT_EQ(points({0, 0, 0, -1}, {1, 1, 1, 5}), -5.0f);
  // Whole sums stay exact up to 2^24.
  EXPECT_EQ(points({0, 16777215, 0, 0}, {0, 1, 0, 0}), 16777215.0f);
}

TEST(Points, ProductsAreRoundedToSingleBeforeTheSum) {
  // 1 + 2^-25 is brought to 1 before 3 x 2^-26 is added, so the sum stays below the
  // midpoint 1 + 2^-24 that the exact sum passes.
  EXPECT_EQ(points({1, 1, 0, 0}, {0x1.0000008p+0, 0x1.8p-25, 0, 0}), 1.0f);
}

TEST(Points, BeyondSinglePrecisionAreInfinite) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(points({0, 2147483647, 0, 0}, {0, 1e300, 0, 0}), infinity);  // beyond double too
  EXPECT_EQ(points({0, 1, 0, 0}, {0, 1e300, 0, 0}), infinity);           // a double, not a float
  EXPECT_EQ(points({0, -1, 0, 0}, {0, 1e300, 0, 0}), -infinity);
  // Four products within single precision whose sum is not.
  EXPECT_EQ(points({1, 1, 1, 1}, {3e38, 3e38, 3e38, 3e38}), infinity);
}

struct TextCase {
  float points;
  std::optional<std::string> expected;
};

TEST(PointsText, IsTheDecimalFormFilledWithZeros) {
  const TextCase cases[] = {
      {658, "000658"},   {0, "000000"},     {100000, "100000"}, {999999, "999999"},
      {12.5f, "0012.5"}, {0.5f, "0000.5"},  {-5, "0000-5"},     {-0.5f, "000-.5"},
      {-99999, "-99999"}, {55, "000055"},
  };
  for (const auto& c : cases) EXPECT_EQ(points_text(c.points), c.expected) << c.points;
}

TEST(PointsText, LongFractionsAreRoundedToFit) {
  const TextCase cases[] = {
      {1234.567f, "1234.6"},
      {12345.67f, "012346"},
      {0.1234567f, ".12346"},
      {177871.453125f, "177871"},
      {99999.95f, "100000"},
      {-1234.567f, "0-1235"},
      {-99999.4f, "-99999"},
      {999999.4f, "999999"},
      {1e-9f, "000000"},  // the exponent form would not sort; rounded it is 0
  };
  for (const auto& c : cases) EXPECT_EQ(points_text(c.points), c.expected) << c.points;
}

TEST(PointsText, NothingWhenTheWholeNumberDoesNotFit) {
  const float cases[] = {999999.5f, 1000000, 1234567, 1e7f, 1.5e7f, -99999.5f, -100000,
                         std::numeric_limits<float>::infinity()};
  for (float points : cases) EXPECT_EQ(points_text(points), std::nullopt) << points;
}

}  // namespace
}  // namespace cst

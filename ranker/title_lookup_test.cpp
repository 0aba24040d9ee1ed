/*
 * Checks which title a number of points earns, with tables in rising and falling order, thresholds
 * that single and double precision tell apart, zero, and an empty table.
 */
#include "ranker/title_lookup.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

// "(none)" stands for a null row, so that a missing title can be compared as text too.
std::string title_for(float points, const std::vector<TitleRow>& titles) {
  const TitleRow* row = title_row_for(points, titles);
  return row ? row->title : "(none)";
}

TEST(TitleLookup, TakesTheLastRowWhoseThresholdIsReached) {
  const std::vector<TitleRow> ascending = {{100, "Regular", 20}, {500, "Veteran", 30}};
  // The falling table shows that position decides, not the size of the threshold.
  const std::vector<TitleRow> descending = {{500, "Veteran", 30}, {100, "Regular", 20}};
  const struct {
    const std::vector<TitleRow>& titles;
    float points;
    std::string expected;
  } cases[] = {
      {ascending, 99, "(none)"},      {ascending, 100, "Regular"},   {ascending, 499, "Regular"},
      {ascending, 500, "Veteran"},    {ascending, 1e6f, "Veteran"},  {ascending, -1, "(none)"},
      {descending, 600, "Regular"},  // row 2 is tried first and reached
      {descending, 99, "(none)"},
  };
  for (const auto& c : cases) EXPECT_EQ(title_for(c.points, c.titles), c.expected) << c.points;
}

TEST(TitleLookup, ComparesTheSinglePointsWithTheDoubleThreshold) {
  // 0.300000012 rounds to 0.3f in single precision but lies above it.
  const std::vector<TitleRow> titles = {{0.1, "Tenth", 1}, {0.300000012, "Third", 2}};
  // 0.1f is about 0.1000000015, above the double 0.1, so it reaches the row.
  EXPECT_EQ(title_for(0.1f, titles), "Tenth");
  EXPECT_EQ(title_for(0.3f, titles), "Tenth");
  // The next float above 0.3f is about 0.3000000417 and passes the threshold.
  EXPECT_EQ(title_for(0.30000004f, titles), "Third");
}

TEST(TitleLookup, ZeroPointsReachAThresholdOfZeroAndNegativePointsDoNot) {
  const std::vector<TitleRow> titles = {{0, "Anyone", 1}};
  EXPECT_EQ(title_for(0, titles), "Anyone");
  EXPECT_EQ(title_for(-0.5f, titles), "(none)");
  EXPECT_EQ(title_for(5, {}), "(none)");
}

}  // namespace
}  // namespace cst

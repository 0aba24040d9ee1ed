/*
 * Checks the record by the bytes at fixed offsets, with numbers at and just past what their fields
 * hold, and the date under two time zones set for the test.
 */
#include "bbsview/sauce.h"

#include <gtest/gtest.h>

#include "testing/file_test_support.h"

namespace cst {
namespace {

TEST(SauceRecord, CutsTheTitleAndWritesNumbersThatDoNotFitAsZero) {
  // Each number is one more than its field of 4 or 2 bytes can hold.
  const std::string record = sauce_record({std::string(40, 'N') + "\x1b", "20240229", 0x1'0000'0000, 65536});
  ASSERT_EQ(record.size(), 128u);
  EXPECT_EQ(record.substr(7, 35), std::string(35, 'N'));
  EXPECT_EQ(record.substr(90, 4), std::string(4, '\0'));  // the file size
  EXPECT_EQ(record.substr(98, 2), std::string(2, '\0'));  // the lines
  EXPECT_EQ(sauce_record({"a\x1b\x07z", "", 65535, 65535}).substr(7, 6), "a<.z  ");
  EXPECT_EQ(sauce_record({"", "", 65535, 65535}).substr(98, 2), "\xff\xff");
}

TEST(SauceDate, IsTheLocalDate) {
  {
    const test::ScopedEnvironment zone("TZ", "UTC");
    EXPECT_EQ(sauce_date(755834400), "19931214");  // 02:00 UTC
  }
  // Five hours behind UTC, so the same moment is 21:00 on the day before.
  const test::ScopedEnvironment zone("TZ", "EST5");
  EXPECT_EQ(sauce_date(755834400), "19931213");
}

}  // namespace
}  // namespace cst

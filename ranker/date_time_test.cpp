/*
 * Checks the page header's date and time in two ways: fixed moments go through date_time_of to
 * test rounding and carrying, and system_date_time is compared with local times formatted by
 * strftime around the call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "common/system/local_time.h"
#include "ranker/date_time.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

using namespace std::chrono;

// Adds durations to the day's midnight, so the sum is exact to the hundredth.
local_time<Hundredths> at(year_month_day date, int hour, int minute, int second, int hundredths) {
  return local_days{date} + hours{hour} + minutes{minute} + seconds{second} + Hundredths{hundredths};
}

TEST(DateTimeTest, RoundsTheSecondsFromTheHundredthsAndCarriesOn) {
  struct Case {
    local_time<Hundredths> moment;
    std::string date;
    std::string time;
  };
  const year_month_day example = 1993y / 12 / 14;
  // Both halves are needed: 9.50 gives 10 under either rule, but 8.50 stays at 8 only when a half
  // goes to the even second.
  const Case cases[] = {
      {at(example, 23, 5, 9, 49), "12-14-1993", "23:05:09"},
      {at(example, 23, 5, 9, 51), "12-14-1993", "23:05:10"},
      // A half goes to the even second.
      {at(example, 23, 5, 9, 50), "12-14-1993", "23:05:10"},
      {at(example, 23, 5, 8, 50), "12-14-1993", "23:05:08"},
      {at(example, 23, 5, 59, 50), "12-14-1993", "23:06:00"},
      {at(example, 23, 59, 59, 50), "12-15-1993", "00:00:00"},
      {at(1999y / 12 / 31, 23, 59, 59, 99), "01-01-2000", "00:00:00"},
      {at(1996y / 2 / 28, 23, 59, 59, 60), "02-29-1996", "00:00:00"},
      {at(2024y / 3 / 5, 7, 8, 9, 0), "03-05-2024", "07:08:09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date + " " + c.time);
    const DateTime shown = date_time_of(c.moment);
    EXPECT_EQ(shown.date, c.date);
    EXPECT_EQ(shown.time, c.time);
  }
}

// The zone's offset is a whole hour and a half, so a reading in UTC or one off by the
// offset's minutes shows.
TEST(DateTimeTest, SystemClockReadsLocalTime) {
  // In TZ the sign is reversed: this zone is 5:30 ahead of UTC. It must be set before the clock is
  // read.
  const test::ScopedEnvironment zone("TZ", "XST-5:30");

  const std::time_t before = std::time(nullptr);
  const DateTime shown = system_date_time();
  // One second more, because a reading past the half is shown as the next second.
  const std::time_t after = std::time(nullptr) + 1;
  bool matched = false;
  // The clock may tick between the calls, so a match with one second of the range is enough.
  for (std::time_t t = before; t <= after; ++t) {
    const std::tm local = local_calendar_time(t);
    char date[11];
    char time[9];
    std::strftime(date, sizeof date, "%m-%d-%Y", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    matched = matched || (shown.date == date && shown.time == time);
  }
  EXPECT_TRUE(matched) << shown.date << " " << shown.time;
}

}  // namespace
}  // namespace cst

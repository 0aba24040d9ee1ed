#pragma once
// The date and time of a page header, read from the system clock in local time.

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>
#include <string>

namespace cst {

// The moment a page header is written: "MM-DD-YYYY" and "HH:MM:SS" (24-hour clock,
// seconds rounded from the hundredths).
struct DateTime {
  std::string date;
  std::string time;
};
using DateTimeClock = std::function<DateTime()>;

// The system clock in local time.
DateTime system_date_time();

// A local clock reading to the hundredth of a second, the seconds rounded to the nearest
// (a half to the even second), carrying into the minute, the hour and the date.
using Hundredths = std::chrono::duration<std::int64_t, std::centi>;
DateTime date_time_of(std::chrono::local_time<Hundredths> moment);

}  // namespace cst

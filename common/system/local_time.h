#pragma once
// The calendar time of a moment in the local time zone (TZ, or the system's zone).

#include <ctime>

namespace cst {

std::tm local_calendar_time(std::time_t moment);

}  // namespace cst

#include "ranker/date_time.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "common/local_time.h"

namespace cst {
namespace {

std::string zero_padded(unsigned value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width - std::min(width, digits.size()), '0') + digits;
}

}  // namespace

DateTime date_time_of(std::chrono::local_time<Hundredths> moment) {
  using namespace std::chrono;
  // std::chrono::round takes a half to the even second.
  const local_seconds second = round<seconds>(moment);
  const local_days day = floor<days>(second);
  const year_month_day date{day};
  const hh_mm_ss time{second - day};
  return {zero_padded(unsigned{date.month()}, 2) + "-" + zero_padded(unsigned{date.day()}, 2) + "-" +
              zero_padded(static_cast<unsigned>(int{date.year()}), 4),
          zero_padded(static_cast<unsigned>(time.hours().count()), 2) + ":" +
              zero_padded(static_cast<unsigned>(time.minutes().count()), 2) + ":" +
              zero_padded(static_cast<unsigned>(time.seconds().count()), 2)};
}

// The local calendar time of the whole second, and the hundredths after it.
DateTime system_date_time() {
  using namespace std::chrono;
  const Hundredths now = floor<Hundredths>(system_clock::now().time_since_epoch());
  const seconds whole_seconds = floor<seconds>(now);
  const std::tm local = local_calendar_time(whole_seconds.count());
  const local_days day{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  return date_time_of(day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec} +
                      (now - whole_seconds));
}

}  // namespace cst

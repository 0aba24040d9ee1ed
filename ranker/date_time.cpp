#include "ranker/date_time.h"

#include <algorithm>
#include <ctime>
#include <string>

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

DateTime system_date_time() {
  using namespace std::chrono;
  const Hundredths now = floor<Hundredths>(system_clock::now().time_since_epoch());
  const std::time_t whole_seconds = floor<seconds>(now).count();
  std::tm local{};
  localtime_r(&whole_seconds, &local);
  return date_time_of(local_time<Hundredths>{now + seconds{local.tm_gmtoff}});
}

}  // namespace cst

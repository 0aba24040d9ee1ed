#include "ranker/date_time.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <string>

#include "common/system/local_time.h"

namespace cst {
namespace {

// "<first><separator><second><separator><third>", each number two digits with a zero in
// front where needed, the third `third_width` digits: one text for every page header, made
// without an allocation.
std::string joined_numbers(unsigned first, unsigned second, unsigned third, char separator,
                           std::size_t third_width = 2) {
  std::string text;
  const auto append = [&text](unsigned value, std::size_t width) {
    std::array<char, 12> digits;
    const auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    const auto count = static_cast<std::size_t>(end - digits.begin());
    text.append(width - std::min(width, count), '0').append(digits.data(), count);
  };
  append(first, 2);
  text += separator;
  append(second, 2);
  text += separator;
  append(third, third_width);
  return text;
}

}  // namespace

DateTime date_time_of(std::chrono::local_time<Hundredths> moment) {
  using namespace std::chrono;
  // std::chrono::round takes a half to the even second.
  const local_seconds second = round<seconds>(moment);
  const local_days day = floor<days>(second);
  const year_month_day date{day};
  const hh_mm_ss time{second - day};
  return {joined_numbers(unsigned{date.month()}, unsigned{date.day()},
                         static_cast<unsigned>(int{date.year()}), '-', 4),
          joined_numbers(static_cast<unsigned>(time.hours().count()),
                         static_cast<unsigned>(time.minutes().count()),
                         static_cast<unsigned>(time.seconds().count()), ':')};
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

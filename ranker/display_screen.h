#pragma once
// The display screen: the sorted rank lines as a paged, framed table with the board's
// colour codes, written to screen_path + ".BBS".

#include <chrono>
#include <cstdint>
#include <functional>
#include <ratio>
#include <string>

#include "common/line_reader.h"
#include "ranker/run_state.h"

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

// Writes the display screen from `sorted_lines` (RANK2.DAT, already open), reading
// the clock for every page header, and closes both files.
void write_display_screen(const RunState& state, LineReader& sorted_lines, const DateTimeClock& clock);

}  // namespace cst

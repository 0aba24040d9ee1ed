#pragma once
// The display screen: the sorted rank lines as a paged, framed table with the board's
// colour codes, written to screen_path + ".BBS".

#include <functional>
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
using Clock = std::function<DateTime()>;

// The system clock in local time.
DateTime system_date_time();

// Writes the display screen from `sorted_lines` (RANK2.DAT, already open), reading
// the clock for every page header, and closes both files.
void write_display_screen(const RunState& state, LineReader& sorted_lines, const Clock& clock);

}  // namespace cst

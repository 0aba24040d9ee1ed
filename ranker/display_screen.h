#pragma once
// The display screen: the sorted rank lines as a paged, framed table with the board's
// colour codes, written to the run's screen file (screen_path + ".BBS" in a real run).

#include "common/text/line_reader.h"
#include "ranker/date_time.h"
#include "ranker/run_state.h"

namespace cst {

// Writes the display screen from `sorted_lines` (RANK2.DAT, already open), reading
// the clock for every page header, and closes both files.
void write_display_screen(const RunState& state, LineReader& sorted_lines, const DateTimeClock& clock);

}  // namespace cst

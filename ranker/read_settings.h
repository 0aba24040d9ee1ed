#pragma once
// MORCST.CFG and COLORCST.DAT read for a run, and checked as --check checks them: each
// finding becomes a warning, and the run goes on with the lines as read.

#include "console/console.h"
#include "ranker/run_state.h"

namespace cst {

// Reads the configuration and the colour codes into the state, showing rows 4 and 5. A
// file cut short fails naming the line it ends before. With state.strict, any finding
// ends the run once both files are read, before anything else is opened.
void read_settings(RunState& state, Console& console);

}  // namespace cst

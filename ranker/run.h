#pragma once
// One ranking run: the phases in their fixed order over one RunState.

#include "console/console.h"
#include "ranker/run_state.h"

namespace cst {

// From the banner to the deleted temporary files. A failure ends the run where it
// happens and leaves the files as they are then.
void run_ranking(RunState& state, Console& console);

}  // namespace cst

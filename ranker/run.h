#pragma once
// One ranking run: the phases in their fixed order over one RunState.

#include "console/console.h"
#include "ranker/run_state.h"

namespace cst {

// From the banner to the deleted temporary files, holding the lock on the ranking
// directory throughout. A failure ends the run where it happens and leaves the files as
// they are then; the checks before the scan make the failures that can be foreseen come
// before the user file is changed.
void run_ranking(RunState& state, Console& console);

}  // namespace cst

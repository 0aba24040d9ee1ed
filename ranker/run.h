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

// The phases that every run starts with: the banner, the lock, MORCST.CFG and
// COLORCST.DAT. The display screen is then to go where MORCST.CFG says.
void start_run(RunState& state, Console& console);

// The phases from the scan to the deletion of the temporary files, with the files of
// state.files and the level writes through state.store_level.
void rank_users(RunState& state, Console& console);

}  // namespace cst

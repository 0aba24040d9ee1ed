#pragma once
// One ranking run: the phases in their fixed order over one RunState.

#include <functional>
#include <string>
#include <string_view>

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

// A whole run of one kind; gives what is to be said on standard output after its screen.
using Ranking = std::function<std::string(RunState&, Console&)>;
// The real run, which has nothing to add after its screen.
std::string whole_ranking(RunState& state, Console& console);

// The program once its command line has been accepted: the ranking, then the normal end
// or the failure report (an exhausted memory as "Out of memory"). Gives the exit code, 0
// or 1.
int rank_and_report(Console& console, std::string_view program, const Ranking& ranking = whole_ranking);

}  // namespace cst

#pragma once
// One ranking run: the phases in their fixed order over one RunState.

#include <string_view>

#include "console/console.h"
#include "ranker/run_kind.h"

namespace cst {

// The program once its command line has been accepted: a run of the kind that main
// chose, from the banner to the deleted temporary files, holding the lock on the ranking
// directory throughout, then the normal end or the failure report (an exhausted memory as
// "Out of memory"). A failure ends the run where it happens and leaves the files as they
// are then; the checks before the scan make the failures that can be foreseen come before
// the user file is changed. `strict` is --strict. Gives the exit code, 0 or 1.
int rank_and_report(Console& console, std::string_view program, RunKind& kind, bool strict = false);

}  // namespace cst

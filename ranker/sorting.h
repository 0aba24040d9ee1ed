#pragma once
// The sort of the rank lines into RANK2.DAT by the command interpreter, and the check
// that it sorted them all.

#include "ranker/run_kind.h"
#include "ranker/run_state.h"

namespace cst {

// Removes RANK2.DAT, has the interpreter sort RANK.DAT into it through `kind`, and fails
// ("Device I/O error") when the interpreter reports a failure or RANK2.DAT does not hold
// exactly the lines that the scan wrote: a sort that failed is never shown. From the
// removal on, a signal removes RANK2.DAT.
void sort_rank_lines(RunState& state, RunKind& kind);

}  // namespace cst

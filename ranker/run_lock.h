#pragma once
// The lock of a ranking run on its ranking directory, the current one.

#include "ranker/run_state.h"

namespace cst {

// Takes the lock into state.ranking_lock before the run reads or writes anything. While
// another run holds it, the run fails at once ("Permission denied").
void lock_ranking_directory(RunState& state);

}  // namespace cst

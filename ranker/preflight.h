#pragma once
// The checks that come before the run's first write to the user file, so that a run
// that could not finish fails before it has changed anything.

#include "ranker/config.h"

namespace cst {

// Fails with the failure that the run would meet later when RANK.DAT or RANK2.DAT
// cannot be created in the ranking directory, the display screen cannot be written
// where it goes, or the command interpreter cannot be run.
void check_run_can_finish(const Config& config);

}  // namespace cst

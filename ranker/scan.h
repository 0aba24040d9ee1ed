#pragma once
// The scan of the user file: every record shown, every candidate checked against the
// exclusion list, scored and titled, one rank line per ranked user into RANK.DAT.

#include "console/console.h"
#include "ranker/run_state.h"

namespace cst {

// Opens the user file and creates RANK.DAT, scans every record, closes both.
void scan_users(RunState& state, Console& console);

}  // namespace cst

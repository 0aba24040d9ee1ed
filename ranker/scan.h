#pragma once
// The scan of the user file: every record shown, every candidate checked against the
// exclusion list, scored and titled, one rank line per ranked user into RANK.DAT.

#include "console/console.h"
#include "ranker/exclusion.h"
#include "ranker/run_kind.h"
#include "ranker/run_state.h"

namespace cst {

// Opens the user file and creates RANK.DAT, scans every record, closes both; the levels
// go through `kind`. It counts the records that --check has findings for, and ends with
// a warning when there are any.
void scan_users(RunState& state, Console& console, RunKind& kind);

// Whether the scan ranks the user: below the exclusion level and not on the list.
bool is_ranked(const UserFields& user, const Config& config, ExclusionList& exclusions);

}  // namespace cst

#pragma once
// A dry run: the whole ranking, with nothing of the board's changed. RANK.DAT and
// RANK2.DAT are made, sorted and deleted in a directory of the dry run's own, the level
// writes are noted instead of written, and the display screen goes there too, or to the
// file that --output names.

#include <optional>
#include <string>

#include "console/console.h"
#include "ranker/run_state.h"

namespace cst {

// Runs the ranking as a dry run and returns its report: a line for each level a real
// run would change ("record 12: Guest, level 10 -> 40"), then where the display screen
// would go. It holds the ranking lock as a real run does, so it never reads the user
// file half-rewritten by one, and fails where a real run would fail, also where a real
// run's checks before the scan would stop it; nothing that killed runs left is removed.
std::string dry_run_ranking(RunState& state, Console& console, const std::optional<std::string>& output);

}  // namespace cst

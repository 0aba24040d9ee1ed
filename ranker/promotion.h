#pragma once
// The top-user promotion: every record named like the first line of RANK2.DAT gets
// top_user_level. Names are compared as the rank line shows them (cut to 25 characters,
// control bytes as blanks) and without the blanks at their end.

#include "ranker/config.h"
#include "ranker/run_kind.h"
#include "ranker/run_state.h"

namespace cst {

// update_levels is Y (either case) and top_user_level is not the text "0".
bool promotion_configured(const Config& config);

// When the promotion is configured: reads the top name from RANK2.DAT and gives every
// matching record the level through `kind`, in a pass of its own over the user file.
// Otherwise, and for an empty RANK2.DAT, it reads and writes nothing.
void promote_top_user(const RunState& state, RunKind& kind);

}  // namespace cst

#pragma once
// MORCST.CFG: the 15 config lines, then title rows of three lines each up to the end.

#include "ranker/run_state.h"

namespace cst {

// Reads MORCST.CFG into state.config and state.titles. Every line is kept as read;
// a row cut short, or anything after the last complete row, is "Input past end of file".
void read_config(RunState& state);

// update_levels is the one letter Y, in either case.
bool levels_updated(const Config& config);

}  // namespace cst

#pragma once
// What runs that were killed left behind: the hidden temporary files of RANK.DAT,
// RANK2.DAT and the display screen. Only a run that holds the ranking lock removes
// them, as no other run can be writing them then.

#include "ranker/run_files.h"

namespace cst {

void remove_leftovers(const RunFiles& files);

}  // namespace cst

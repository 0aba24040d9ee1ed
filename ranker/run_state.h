#pragma once
// The state of one ranking run, owned by the driver and handed to each phase.

#include <cstdint>
#include <string>

#include "common/directory_lock.h"
#include "common/scheme.h"
#include "ranker/config.h"

namespace cst {

struct RunState {
  // Held from the start of the run to its end: one run at a time in a directory.
  DirectoryLock ranking_lock;
  Config config;
  // The colour code of each slot, or the entry itself when it has none.
  BySlot<std::string> colours;
  // How many rank lines the scan wrote to RANK.DAT.
  std::uint64_t rank_line_count = 0;
};

}  // namespace cst

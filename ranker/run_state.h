#pragma once
// The state of one ranking run, owned by the driver and handed to each phase.

#include <cstdint>
#include <optional>
#include <string>

#include "common/board/scheme.h"
#include "common/system/directory_lock.h"
#include "common/system/signal_exit.h"
#include "ranker/config.h"
#include "ranker/run_files.h"

namespace cst {

struct RunState {
  // Held from the start of the run to its end: one run at a time in a directory.
  DirectoryLock ranking_lock;
  Config config;
  // The colour code of each slot, or the entry itself when it has none.
  BySlot<std::string> colours;
  RunFiles files;
  // How many rank lines the scan wrote to RANK.DAT.
  std::uint64_t rank_line_count = 0;
  // --strict: a finding in MORCST.CFG or COLORCST.DAT ends the run before anything else.
  bool strict = false;
  // A signal removes RANK.DAT once the scan has put this run's in place, and RANK2.DAT
  // once the run has removed an earlier one before its sort; never an earlier run's.
  std::optional<RemovedOnSignal> own_rank_file;
  std::optional<RemovedOnSignal> own_sorted_rank_file;
};

}  // namespace cst

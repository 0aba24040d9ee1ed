#pragma once
// The state of one ranking run, owned by the driver and handed to each phase.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/board/scheme.h"
#include "common/system/directory_lock.h"
#include "common/system/signal_exit.h"
#include "ranker/config.h"
#include "ranker/rank_line.h"
#include "ranker/user_file.h"

namespace cst {

// Where the run makes its files. A real run works in the ranking directory and writes
// the display screen that MORCST.CFG names; a dry run puts them elsewhere.
struct RunFiles {
  std::string rank = rank_file_name;
  std::string sorted_rank = sorted_rank_file_name;
  std::string screen;  // set once MORCST.CFG has been read
  // Where the command interpreter runs the sort and the deletions; empty for the current directory.
  std::filesystem::path command_directory;
};

// Gives record n of the open user file the level `level` (a whole number); `user` is the
// record as it was read. Fails with "Overflow", and `place`, for a level beyond 16 bits.
using LevelStore = std::function<void(UserFile& users, std::uint64_t n, const UserFields& user, Level level,
                                      const std::string& place)>;

// A real run writes the level into the user file.
inline void write_level(UserFile& users, std::uint64_t n, const UserFields&, Level level,
                        const std::string& place) {
  users.store_level(n, level, place);
}

struct RunState {
  // Held from the start of the run to its end: one run at a time in a directory.
  DirectoryLock ranking_lock;
  Config config;
  // The colour code of each slot, or the entry itself when it has none.
  BySlot<std::string> colours;
  RunFiles files;
  // The scan's and the promotion's level writes go here.
  LevelStore store_level = write_level;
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

#pragma once
// What a real run and a dry run do differently, behind the one interface that main
// chooses an implementation of (real_run.h, dry_run/dry_run.h): where the run's files go,
// how a level is stored, where the commands run and what follows the progress. Every
// phase does the rest the same for both.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "ranker/config.h"
#include "ranker/process.h"
#include "ranker/run_files.h"
#include "ranker/user_file.h"

namespace cst {

class RunKind {
 public:
  virtual ~RunKind() = default;

  // Once MORCST.CFG has been read, before the user file is opened: makes sure of what
  // must hold before the run changes anything, and gives where the run's files go.
  virtual RunFiles prepare(const Config& config) = 0;
  // Gives record n of the open user file the level `level` (a whole number); `user` is
  // the record as it was read. Fails with "Overflow", and `place`, for a level beyond 16
  // bits.
  virtual void store_level(UserFile& users, std::uint64_t n, const UserFields& user, Level level,
                           const std::string& place) = 0;
  // Has the command interpreter carry out `command` (rank_line.h) where the run's
  // RANK.DAT and RANK2.DAT are.
  virtual CommandResult run_command(std::string_view command) = 0;
  // Ends the progress, once the run has done everything else.
  virtual void finish(const RunFiles& files, Console& console) = 0;
};

}  // namespace cst

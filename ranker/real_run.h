#pragma once
// A real run: its files in the ranking directory and where MORCST.CFG names the display
// screen, the levels written into the user file, the commands run in the ranking
// directory.

#include "ranker/run_kind.h"

namespace cst {

class RealRun final : public RunKind {
 public:
  // Removes what killed runs left behind, then fails where the run could not finish.
  RunFiles prepare(const Config& config) override;
  void store_level(UserFile& users, std::uint64_t n, const UserFields& user, Level level,
                   const std::string& place) override;
  CommandResult run_command(std::string_view command) override;
  // Nothing follows the progress.
  void finish(const RunFiles& files, Console& console) override;
};

}  // namespace cst

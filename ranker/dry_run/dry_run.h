#pragma once
// A dry run: the whole ranking, with nothing of the board's changed. RANK.DAT and
// RANK2.DAT are made, sorted and deleted in a directory of the dry run's own, the level
// writes are noted instead of written, and the display screen goes there too, or to the
// file that --output names. It holds the ranking lock as a real run does, so it never
// reads the user file half-rewritten by one, and fails where a real run would fail, also
// where a real run's checks before the scan would stop it; nothing that killed runs left
// is removed.

#include <optional>
#include <string>

#include "ranker/dry_run/dry_run_changes.h"
#include "ranker/dry_run/dry_run_directory.h"
#include "ranker/run_kind.h"

namespace cst {

class DryRun final : public RunKind {
 public:
  // `output` is --output's file, if any.
  explicit DryRun(std::optional<std::string> output);

  // Fails where a real run's checks would, and when --output names the board's display
  // screen; then makes the dry run's directory.
  RunFiles prepare(const Config& config) override;
  // Notes the level for the report.
  void store_level(UserFile& users, std::uint64_t n, const UserFields& user, Level level,
                   const std::string& place) override;
  // In the dry run's directory.
  CommandResult run_command(std::string_view command) override;
  // The report after the progress: a line for each level a real run would change
  // ("record 12: Guest, level 10 -> 40"), then where the display screen would go.
  void finish(const RunFiles& files, Console& console) override;

 private:
  std::optional<std::string> output_;
  std::optional<PrivateDirectory> directory_;
  std::optional<LevelChanges> changes_;
};

}  // namespace cst

#include "ranker/dry_run_changes.h"

#include <algorithm>

#include "common/number.h"
#include "common/text.h"

namespace cst {

void LevelChanges::note(std::uint64_t n, const UserFields& user, Level level, const std::string& place) {
  const std::int16_t after = fit_16_bit(level, place);
  // The scan notes in record order; the promotion comes back to records already noted.
  const auto at =
      std::lower_bound(changes_.begin(), changes_.end(), n,
                       [](const Change& change, std::uint64_t record) { return change.record < record; });
  if (at != changes_.end() && at->record == n) {
    at->after = after;
    return;
  }
  // The user file is never written, so the level as read is the level before the run.
  if (after == user.level) return;
  Change change{.record = n, .name = std::string(user.name), .before = user.level, .after = after};
  blank_control_bytes(change.name);
  changes_.insert(at, std::move(change));
}

std::string LevelChanges::report() const {
  std::string lines;
  for (const Change& change : changes_) {
    if (change.before == change.after) continue;
    lines += "record " + std::to_string(change.record) + ": " + change.name + ", level " +
             std::to_string(change.before) + " -> " + std::to_string(change.after) + "\n";
  }
  return lines;
}

}  // namespace cst

/*
 * Tries once for the lock, without waiting, and moves it into the run state, which then owns it.
 */
#include "ranker/run_lock.h"

#include "common/system/failure.h"

namespace cst {

void lock_ranking_directory(RunState& state) {
  const std::string place = "locking the ranking directory";
  auto lock = DirectoryLock::try_lock(".", place);
  if (!lock) fail(message::permission_denied, place + ": another ranking run is using it");
  state.ranking_lock = std::move(*lock);
}

}  // namespace cst

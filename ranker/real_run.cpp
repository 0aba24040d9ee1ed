/*
 * Carries out a run's steps on the board's own files, mostly by handing each to a free function or
 * to the object passed in.
 */
#include "ranker/real_run.h"

#include "ranker/commands.h"
#include "ranker/leftovers.h"
#include "ranker/preflight.h"

namespace cst {

RunFiles RealRun::prepare(const Config& config) {
  RunFiles files = board_files(config);
  remove_leftovers(files);
  check_run_can_finish(files);
  return files;
}

void RealRun::store_level(UserFile& users, std::uint64_t n, const UserFields&, Level level,
                          const std::string& place) {
  users.store_level(n, level, place);
}

// Without the qualifier the name would find this method, which would call itself without end.
CommandResult RealRun::run_command(std::string_view command) { return cst::run_command(command); }

void RealRun::finish(const RunFiles&, Console& console) { console.finish(); }

}  // namespace cst

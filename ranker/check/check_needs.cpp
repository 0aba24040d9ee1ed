// The check of what a run needs before it changes anything: RANK.DAT, RANK2.DAT and the
// display screen writable where they go, the command interpreter one that can be run.
// It is judged by access rights, so that nothing is written.

#include <cstdlib>

#include "ranker/check/check_state.h"
#include "ranker/preflight.h"

namespace cst {

namespace {

// Which file or setting the finding is about.
std::string subject(const RunNeed& need, const RunFiles& files) {
  if (need.kind == RunNeed::start_interpreter) return std::getenv("COMSPEC") ? "COMSPEC" : "dosshell";
  if (need.name == files.screen) {
    return std::string(config_file_name) + " line " + std::to_string(screen_path_line + 1) + " (screen_path)";
  }
  return need.name;
}

}  // namespace

void check_run_needs(CheckState& state) {
  const RunFiles files = board_files(*state.config);
  foresee_run_failures(files, [&](const RunNeed& need, const Failure& failure) {
    state.add(subject(need, files) + ": " + failure.what() +
              "; a run stops with this before it changes anything");
  });
}

}  // namespace cst

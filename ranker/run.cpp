/*
 * Puts the phases of a ranking run in order and turns their failures into an exit code. The phases
 * share one RunState, which carries the configuration, file names and lock from one to the next,
 * and a failure in any of them skips the rest.
 */
#include "ranker/run.h"

#include <new>

#include "common/system/failure.h"
#include "common/text/line_reader.h"
#include "ranker/commands.h"
#include "ranker/config.h"
#include "ranker/date_time.h"
#include "ranker/display_screen.h"
#include "ranker/leftovers.h"
#include "ranker/preflight.h"
#include "ranker/progress.h"
#include "ranker/promotion.h"
#include "ranker/read_settings.h"
#include "ranker/run_lock.h"
#include "ranker/scan.h"
#include "ranker/sorting.h"

namespace cst {

namespace {

void write_screen(RunState& state, Console& console) {
  LineReader sorted(state.files.sorted_rank);
  show_creating_screen(console, screen_file_name(state.config));
  write_display_screen(state, sorted, system_date_time);
}

}  // namespace

void start_run(RunState& state, Console& console) {
  show_banner(console);
  lock_ranking_directory(state);
  read_settings(state, console);
}

void rank_users(RunState& state, Console& console) {
  scan_users(state, console);
  show_sorting(console);
  sort_rank_lines(state);
  // Needs the sorted file, whose first line names the top user, so it stands between the sort and
  // the deletions.
  promote_top_user(state);
  write_screen(state, console);
  show_deleting(console);
  // A DEL that fails leaves a file that the next run replaces or removes before its sort.
  run_command(delete_rank_command, state.files.command_directory);
  run_command(delete_sorted_rank_command, state.files.command_directory);
}

void run_ranking(RunState& state, Console& console) {
  start_run(state, console);
  // Both calls take the configuration, so they must follow start_run.
  remove_leftovers(state.config);
  check_run_can_finish(state.config);
  rank_users(state, console);
}

std::string whole_ranking(RunState& state, Console& console) {
  run_ranking(state, console);
  return {};
}

int rank_and_report(Console& console, std::string_view program, const Ranking& ranking) {
  try {
    // Declared inside the try block, so on a failure the state is destroyed before the handler
    // reports it.
    RunState state;
    console.finish(ranking(state, console));
    return 0;
  } catch (const Failure& failure) {
    console.report_failure(failure, program);
  } catch (const std::bad_alloc&) {
    // Lines have no length limit, so a huge one can exhaust memory.
    console.report_failure(Failure(message::out_of_memory, "ranking"), program);
  }
  return 1;
}

}  // namespace cst

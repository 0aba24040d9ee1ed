#include "ranker/run.h"

#include <new>

#include "common/system/failure.h"
#include "common/text/line_reader.h"
#include "ranker/date_time.h"
#include "ranker/display_screen.h"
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
  show_creating_screen(console, state.files.board_screen);
  write_display_screen(state, sorted, system_date_time);
}

void run_ranking(RunState& state, Console& console, RunKind& kind) {
  show_banner(console);
  lock_ranking_directory(state);
  read_settings(state, console);
  state.files = kind.prepare(state.config);
  scan_users(state, console, kind);
  show_sorting(console);
  sort_rank_lines(state, kind);
  promote_top_user(state, kind);
  write_screen(state, console);
  show_deleting(console);
  // A DEL that fails leaves a file that the next run replaces or removes before its sort.
  kind.run_command(delete_rank_command);
  kind.run_command(delete_sorted_rank_command);
  kind.finish(state.files, console);
}

}  // namespace

int rank_and_report(Console& console, std::string_view program, RunKind& kind, bool strict) {
  try {
    RunState state;
    state.strict = strict;
    run_ranking(state, console, kind);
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

#include "ranker/run.h"

#include "common/line_reader.h"
#include "common/scheme.h"
#include "ranker/commands.h"
#include "ranker/config.h"
#include "ranker/display_screen.h"
#include "ranker/progress.h"
#include "ranker/promotion.h"
#include "ranker/scan.h"

namespace cst {

namespace {

void read_colours(RunState& state) {
  const BySlot<std::string> entries = read_scheme();
  for (int slot = 1; slot <= slot_count; ++slot) state.colours[slot] = colour_code(entries[slot]);
}

void write_screen(RunState& state, Console& console) {
  LineReader sorted(sorted_rank_file_name);
  show_creating_screen(console, state.config.screen_path + ".BBS");
  write_display_screen(state, sorted, system_date_time);
}

}  // namespace

void run_ranking(RunState& state, Console& console) {
  show_banner(console);
  show_reading_config(console);
  read_config(state);
  show_reading_scheme(console);
  read_colours(state);
  scan_users(state, console);
  show_sorting(console);
  run_command(sort_command);
  if (promotion_configured(state.config)) promote_top_user(state);
  write_screen(state, console);
  show_deleting(console);
  run_command(delete_rank_command);
  run_command(delete_sorted_rank_command);
}

}  // namespace cst

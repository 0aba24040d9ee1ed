#include "ranker/preflight.h"

#include "common/text_file_writer.h"
#include "ranker/commands.h"
#include "ranker/rank_line.h"

namespace cst {

void check_run_can_finish(const Config& config) {
  // Writers that are never committed: each leaves the files as they are.
  { TextFileWriter rank_lines(rank_file_name); }
  { TextFileWriter screen(screen_file_name(config)); }
  // RANK2.DAT is removed before the sort and made anew, so its directory must take new files.
  check_new_file_allowed(sorted_rank_file_name);
  check_interpreter(sort_command);
}

}  // namespace cst

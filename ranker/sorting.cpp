/*
 * Has the command interpreter sort the rank lines and accepts the result only when it is complete.
 * The old output goes first, then the command runs, then its exit code is checked, and last the
 * lines of the new file are counted. That count is compared with the one scan_users() leaves in
 * the run state, so the scan must come before.
 */
#include "ranker/sorting.h"

#include <string>

#include "common/system/failure.h"
#include "common/system/file_system.h"
#include "common/system/remove_file.h"
#include "common/text/dos_path.h"
#include "common/text/line_reader.h"
#include "ranker/rank_line.h"

namespace cst {

namespace {

const std::string place = "sorting";

// An earlier run's RANK2.DAT must not pass for this run's. Whatever comes there after it
// is the sort's.
void remove_sorted_lines(RunState& state) {
  const std::string& sorted_rank_file = state.files.sorted_rank;
  const std::string removing = "removing " + sorted_rank_file;
  const std::filesystem::path path = host_path(sorted_rank_file, removing);
  remove_file_if_present(path, removing);
  state.own_sorted_rank_file.emplace(path);
}

std::uint64_t line_count(const std::string& dos_name) { return LineReader(dos_name).count_lines(); }

}  // namespace

void sort_rank_lines(RunState& state, RunKind& kind) {
  remove_sorted_lines(state);
  const CommandResult result = kind.run_command(sort_command);
  if (result.exit_code != 0) {
    std::string why = place + ": the command interpreter ended with exit code " + std::to_string(result.exit_code);
    if (!result.complaint.empty()) why += " (" + result.complaint + ")";
    fail(message::device_io_error, why);
  }
  // Exit code 0 alone does not prove a whole file: 2 sorted lines where the scan wrote 3 fail as
  // "holds 2 of 3 lines".
  const std::uint64_t sorted = line_count(state.files.sorted_rank);
  if (sorted != state.rank_line_count) {
    fail(message::device_io_error, place + ": " + sorted_rank_file_name + " holds " + std::to_string(sorted) +
                                       " of " + std::to_string(state.rank_line_count) + " lines");
  }
}

}  // namespace cst

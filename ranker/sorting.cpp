#include "ranker/sorting.h"

#include <string>

#include "common/dos_path.h"
#include "common/failure.h"
#include "common/file_system.h"
#include "common/line_reader.h"
#include "common/remove_file.h"
#include "ranker/commands.h"
#include "ranker/rank_line.h"

namespace cst {

namespace {

const std::string place = "sorting";

// An earlier run's RANK2.DAT must not pass for this run's.
void remove_sorted_lines(const std::string& sorted_rank_file) {
  const std::string removing = "removing " + sorted_rank_file;
  remove_file_if_present(host_path(sorted_rank_file, removing), removing);
}

std::uint64_t line_count(const std::string& dos_name) { return LineReader(dos_name).count_lines(); }

}  // namespace

void sort_rank_lines(const RunState& state) {
  remove_sorted_lines(state.files.sorted_rank);
  const CommandResult result = run_command(sort_command, state.files.command_directory);
  if (result.exit_code != 0) {
    std::string why = place + ": the command interpreter ended with exit code " + std::to_string(result.exit_code);
    if (!result.complaint.empty()) why += " (" + result.complaint + ")";
    fail(message::device_io_error, why);
  }
  const std::uint64_t sorted = line_count(state.files.sorted_rank);
  if (sorted != state.rank_line_count) {
    fail(message::device_io_error, place + ": " + sorted_rank_file_name + " holds " + std::to_string(sorted) +
                                       " of " + std::to_string(state.rank_line_count) + " lines");
  }
}

}  // namespace cst

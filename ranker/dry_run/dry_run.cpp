#include "ranker/dry_run/dry_run.h"

#include <filesystem>
#include <utility>

#include "common/system/failure.h"
#include "common/system/message_text.h"
#include "common/system/utf8_path.h"
#include "common/text/dos_path.h"
#include "common/text/text.h"
#include "ranker/commands.h"
#include "ranker/preflight.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view changes_file_name = "CHANGES.DAT";

// The file a DOS name stands for, through its symbolic links.
fs::path file_of(const std::string& dos_name) {
  const fs::path path = fs::absolute(host_path(dos_name, "writing " + dos_name));
  std::error_code error;
  fs::path target = fs::weakly_canonical(path, error);
  return error ? path : target;
}

// Whether two paths name the same file, one that is there or one that would be made.
// Windows' file system ignores case, so two spellings may name one file there.
bool same_file(const fs::path& one, const fs::path& other) {
  std::error_code error;
  if (fs::equivalent(one, other, error)) return true;
#ifdef _WIN32
  return same_name_ignoring_case(utf8_of(one), utf8_of(other));
#else
  return one == other;
#endif
}

// Writing the screen into the board's own display screen would change it.
void refuse_board_screen(const std::string& output, const std::string& board_screen) {
  if (same_file(file_of(output), file_of(board_screen))) {
    fail(message::bad_file_name,
         "writing " + output + ": it is the board's display screen, which a dry run leaves alone");
  }
}

RunFiles private_files(const fs::path& directory, const std::optional<std::string>& output,
                       const std::string& board_screen) {
  return {.rank = (directory / rank_file_name).string(),
          .sorted_rank = (directory / sorted_rank_file_name).string(),
          .screen = output.value_or((directory / "SCREEN.BBS").string()),
          .board_screen = board_screen};
}

// The names' control bytes are escaped: the line goes to the terminal.
std::string screen_line(const std::string& board_screen, const std::optional<std::string>& output) {
  return escape_control_bytes("display screen: " + board_screen + " (not written" +
                              (output ? "; written to " + *output + " instead" : "") + ")") +
         "\n";
}

}  // namespace

DryRun::DryRun(std::optional<std::string> output) : output_(std::move(output)) {}

RunFiles DryRun::prepare(const Config& config) {
  const RunFiles board = board_files(config);
  foresee_run_failures(board, [](const RunNeed&, const Failure& failure) { throw failure; });
  if (output_) refuse_board_screen(*output_, board.screen);
  directory_.emplace();
  changes_.emplace((directory_->path() / changes_file_name).string());
  return private_files(directory_->path(), output_, board.screen);
}

void DryRun::store_level(UserFile&, std::uint64_t n, const UserFields& user, Level level,
                         const std::string& place) {
  changes_->note(n, user, level, place);
}

CommandResult DryRun::run_command(std::string_view command) { return cst::run_command(command, directory_->path()); }

void DryRun::finish(const RunFiles& files, Console& console) {
  // The changes may be many: they follow the progress text as they are read back.
  console.finish();
  changes_->report([&console](std::string_view lines) { console.write_plain(lines); });
  console.finish(screen_line(files.board_screen, output_));
}

}  // namespace cst

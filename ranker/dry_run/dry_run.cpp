#include "ranker/dry_run/dry_run.h"

#include <filesystem>

#include "common/system/failure.h"
#include "common/system/message_text.h"
#include "common/system/utf8_path.h"
#include "common/text/dos_path.h"
#include "common/text/text.h"
#include "ranker/dry_run/dry_run_changes.h"
#include "ranker/dry_run/dry_run_directory.h"
#include "ranker/preflight.h"
#include "ranker/run.h"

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

RunFiles private_files(const fs::path& directory, const std::optional<std::string>& output) {
  return {.rank = (directory / rank_file_name).string(),
          .sorted_rank = (directory / sorted_rank_file_name).string(),
          .screen = output.value_or((directory / "SCREEN.BBS").string()),
          .command_directory = directory};
}

// The names' control bytes are escaped: the line goes to the terminal.
std::string screen_line(const std::string& board_screen, const std::optional<std::string>& output) {
  return escape_control_bytes("display screen: " + board_screen + " (not written" +
                              (output ? "; written to " + *output + " instead" : "") + ")") +
         "\n";
}

}  // namespace

std::string dry_run_ranking(RunState& state, Console& console, const std::optional<std::string>& output) {
  start_run(state, console);
  foresee_run_failures(state.config, [](const RunNeed&, const Failure& failure) { throw failure; });
  const std::string board_screen = state.files.screen;
  if (output) refuse_board_screen(*output, board_screen);

  const PrivateDirectory directory;
  state.files = private_files(directory.path(), output);
  LevelChanges changes((directory.path() / changes_file_name).string());
  state.store_level = [&changes](UserFile&, std::uint64_t n, const UserFields& user, Level level,
                                 const std::string& place) { changes.note(n, user, level, place); };
  rank_users(state, console);
  // The changes may be many: they follow the progress text as they are read back.
  console.finish();
  changes.report([&console](std::string_view lines) { console.write_plain(lines); });
  return screen_line(board_screen, output);
}

}  // namespace cst

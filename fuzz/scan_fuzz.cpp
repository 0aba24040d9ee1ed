// A board built from the input: MORCST.CFG, then the user file's records, then
// DONTRANK.DAT, divided by the separator line (a part that is not there is a file that
// is not there); the user file is always the one in the current directory. Records that
// are never ranked stand before the input's, so that the end of the user file's window
// of 256 records falls among them at a place the input chooses. The scan writes RANK.DAT
// and may store levels, each a title row's, and must leave every other byte of the user
// file as it was.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <optional>
#include <string>

#include "common/system/failure.h"
#include "console/console.h"
#include "fuzz/fuzz_support.h"
#include "ranker/config.h"
#include "ranker/exclusion.h"
#include "ranker/real_run.h"
#include "ranker/scan.h"
#include "ranker/user_file.h"
#include "testing/file_test_support.h"
#include "testing/user_files.h"

namespace cst {
namespace {

// Shows nothing and has no keys: the scan only shows its progress.
class QuietTerminal : public Terminal {
 public:
  void present(const Screen&) override {}
  std::optional<std::string> read_key(KeyWait) override { return std::nullopt; }
  bool input_ended() const override { return true; }
  void discard_typed_keys() override {}
  void finish(const Screen&) override {}
  void write_plain(std::string_view) override {}
  void write_error(std::string_view) override {}
  bool interactive() const override { return false; }
  int output_error() const override { return 0; }
};

// The user file changes in nothing but the levels of its records.
void check_only_levels_changed(const std::string& before, const std::string& after) {
  fuzz::require(after.size() == before.size(), "the user file keeps its length");
  fuzz::require(test::without_levels(after) == test::without_levels(before), "only a user's level bytes change");
}

// A level that changed is the level of one of the title rows: the scan stores no other.
void check_levels_are_title_levels(const std::vector<TitleRow>& titles, const std::string& before,
                                   const std::string& after) {
  const std::vector<int> levels_before = test::levels_of(before);
  const std::vector<int> levels_after = test::levels_of(after);
  for (std::size_t i = 0; i < levels_after.size(); ++i) {
    if (levels_after[i] == levels_before[i]) continue;
    fuzz::require(std::ranges::any_of(titles, [&](const TitleRow& row) { return row.level == levels_after[i]; }),
                  "a level changes only to a title row's level");
  }
}

// The user file reads records through a window of this many.
constexpr std::size_t window_records = 256;

// The records behind filler records, whose name fields have no NUL.
std::string user_file_of(std::string_view records) {
  const std::size_t record_size = board_user_layout.record_size;
  const std::size_t count = records.size() / record_size;
  const std::size_t into = records.empty() ? 0 : static_cast<unsigned char>(records[0]) % (count + 1);
  return std::string((window_records - into) * record_size, '\xFF').append(records);
}

void scan_board(const std::vector<std::string_view>& parts) {
  test::write_bytes(config_file_name, std::string(parts[0]));
  const bool has_users = parts.size() > 1;
  if (has_users) test::write_bytes(user_file_name, user_file_of(parts[1]));
  if (parts.size() > 2) test::write_bytes(exclusion_file_name, std::string(parts[2]));
  const std::string before = has_users ? test::read_bytes(user_file_name) : "";

  RunState state;
  RealRun real_run;
  QuietTerminal terminal;
  Console console(terminal);
  fuzz::attempt([&] {
    state.config = read_config();
    state.config.users_dir.clear();
    scan_users(state, console, real_run);
  });
  if (has_users) {
    const std::string after = test::read_bytes(user_file_name);
    check_only_levels_changed(before, after);
    check_levels_are_title_levels(state.config.titles, before, after);
  } else {
    fuzz::require(!std::filesystem::exists(user_file_name), "a missing user file is not made");
  }
}

}  // namespace
}  // namespace cst

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cst::fuzz::InPrivateDirectory inside;
  cst::scan_board(cst::fuzz::parts_of(cst::fuzz::text_of(data, size), 3));
  return 0;
}

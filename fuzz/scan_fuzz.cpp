// A board built from the input: MORCST.CFG, then the user file's records, then
// DONTRANK.DAT, divided by the separator line (a part that is not there is a file that
// is not there); the user file is always the one in the current directory. Records that
// are never ranked stand before the input's, so that the end of the user file's window
// of 256 records falls among them at a place the input chooses. The scan writes RANK.DAT
// and may store levels, and must leave every other byte of the user file as it was.

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string>

#include "common/system/failure.h"
#include "common/testing/file_test_support.h"
#include "common/text/record_file.h"
#include "console/console.h"
#include "fuzz/fuzz_support.h"
#include "ranker/config.h"
#include "ranker/exclusion.h"
#include "ranker/real_run.h"
#include "ranker/scan.h"
#include "ranker/user_file.h"
#include "ranker/user_record.h"

namespace cst {
namespace {

// Shows nothing and has no keys: the scan only shows its progress.
class QuietTerminal : public Terminal {
 public:
  void present(const Screen&) override {}
  std::optional<std::string> read_key(bool) override { return std::nullopt; }
  bool input_ended() const override { return true; }
  void discard_typed_keys() override {}
  void finish(const Screen&) override {}
  void write_plain(std::string_view) override {}
  void write_error(std::string_view) override {}
  bool interactive() const override { return false; }
  int output_error() const override { return 0; }
};

// The user file changes in nothing but the two bytes of a record's level.
void check_only_levels_changed(std::string_view before, std::string_view after) {
  fuzz::require(after.size() == before.size(), "the user file keeps its length");
  const RecordField level = user_record::level_field;
  for (std::size_t at = 0; at < before.size(); ++at) {
    const std::size_t in_record = at % record_size;
    fuzz::require(before[at] == after[at] || (in_record >= level.offset && in_record < level.offset + level.size),
                  "only a user's level bytes change");
  }
}

// The user file reads records through a window of this many.
constexpr std::size_t window_records = 256;

// The records behind filler records, whose name fields have no NUL.
std::string user_file_of(std::string_view records) {
  const std::size_t count = records.size() / record_size;
  const std::size_t into = records.empty() ? 0 : static_cast<unsigned char>(records[0]) % (count + 1);
  return std::string((window_records - into) * record_size, '\xFF').append(records);
}

void scan_board(const std::vector<std::string_view>& parts) {
  test::write_bytes(config_file_name, std::string(parts[0]));
  if (parts.size() > 1) test::write_bytes(user_file_name, user_file_of(parts[1]));
  if (parts.size() > 2) test::write_bytes(exclusion_file_name, std::string(parts[2]));
  const std::string before = test::read_bytes(user_file_name);

  RunState state;
  RealRun real_run;
  QuietTerminal terminal;
  Console console(terminal);
  fuzz::attempt([&] {
    state.config = read_config();
    state.config.users_dir.clear();
    scan_users(state, console, real_run);
  });
  check_only_levels_changed(before, test::read_bytes(user_file_name));
}

}  // namespace
}  // namespace cst

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cst::fuzz::InPrivateDirectory inside;
  cst::scan_board(cst::fuzz::parts_of(cst::fuzz::text_of(data, size), 3));
  return 0;
}

// A board built from the input: MORCST.CFG, then the user file's bytes, then
// DONTRANK.DAT, divided by the separator line (a part that is not there is a file that
// is not there); the user file is always the one in the current directory. The scan
// writes RANK.DAT and may store levels, and must leave every other byte of the user
// file as it was.

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string>

#include "common/failure.h"
#include "common/file_test_support.h"
#include "common/record_file.h"
#include "console/console.h"
#include "fuzz/fuzz_support.h"
#include "ranker/config.h"
#include "ranker/scan.h"
#include "ranker/user_records.h"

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
  bool interactive() const override { return false; }
};

Record record_at(std::string_view bytes, std::size_t n) {
  Record record;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>((n - 1) * record_size), record_size,
              record.begin());
  return record;
}

// A record differs from its old self in no more than the two bytes of a changed level.
void check_only_levels_changed(std::string_view before, std::string_view after) {
  fuzz::require(after.size() == before.size(), "the user file keeps its length");
  for (std::size_t n = 1; n <= before.size() / record_size; ++n) {
    const Record old_record = record_at(before, n);
    const Record new_record = record_at(after, n);
    const auto changed = std::inner_product(old_record.begin(), old_record.end(), new_record.begin(), 0,
                                            std::plus<>(), std::not_equal_to<>());
    fuzz::require(changed == 0 || (changed <= 2 && security_level(old_record) != security_level(new_record) &&
                                   user_name(old_record) == user_name(new_record)),
                  "only a user's level bytes change");
  }
}

void scan_board(const std::vector<std::string_view>& parts) {
  test::write_bytes(config_file_name, std::string(parts[0]));
  if (parts.size() > 1) test::write_bytes(user_file_name, std::string(parts[1]));
  if (parts.size() > 2) test::write_bytes(exclusion_file_name, std::string(parts[2]));
  const std::string before = test::read_bytes(user_file_name);

  RunState state;
  QuietTerminal terminal;
  Console console(terminal);
  fuzz::attempt([&] {
    read_config(state);
    state.config.users_dir.clear();
    scan_users(state, console);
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

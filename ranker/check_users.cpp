// The check of the user file: a users_dir that names none (a slash missing at its end),
// a length that is not whole records, and names that a run cannot take as they are.

#include <filesystem>
#include <optional>

#include "common/dos_path.h"
#include "common/failure.h"
#include "common/record_file.h"
#include "common/text.h"
#include "ranker/check_state.h"
#include "ranker/user_file.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

// True only for a regular file, so a directory of that name does not count. The error_code
// overload turns a failed lookup into false instead of an exception, which leaves only the Failure
// of host_path to catch.
bool file_exists(const std::string& dos_name) {
  try {
    std::error_code error;
    return fs::is_regular_file(host_path(dos_name, "opening " + dos_name), error);
  } catch (const Failure&) {
    return false;  // a drive letter names nothing
  }
}

void report_unopened(CheckState& state, const std::string& users_dir, const Failure& failure) {
  const std::string name = users_dir + user_file_name;
  // Only these two messages can mean that users_dir points to the wrong place. Any other failure
  // is reported as it is, without blaming the setting.
  if (failure.message() != message::file_not_found && failure.message() != message::path_not_found) {
    state.add(name + ": " + failure.message() + "; a run stops there");
    return;
  }
  std::string finding = std::string(config_file_name) + " line " + std::to_string(users_dir_line + 1) +
                        " (users_dir): " + in_quotes(users_dir) + " names " + name +
                        ", which is not there (" + failure.message() + "); a run stops there";
  // The directory and the file name are joined as plain text, so a users_dir of "C:/BBS" runs
  // straight into the file name. The hint is added only when the path with the slash names an
  // existing file. An empty users_dir is left out, since a slash alone would point to the root.
  const bool ends_in_separator = !users_dir.empty() && (users_dir.back() == '/' || users_dir.back() == '\\');
  const std::string with_slash = users_dir + "/";
  if (!users_dir.empty() && !ends_in_separator && file_exists(with_slash + user_file_name)) {
    finding += "; with a slash at its end, " + in_quotes(with_slash) + " names " + with_slash +
               user_file_name + ", which is there";
  }
  state.add(finding);
}

void check_length(CheckState& state, const std::string& name) {
  std::error_code error;
  const std::uintmax_t length = fs::file_size(host_path(name, "opening " + name), error);
  // The error is tested first, because the length means nothing after a failed call. A file of 2 *
  // record_size + 5 bytes is reported as 2 records and 5 bytes more.
  if (error || length % record_size == 0) return;
  const std::uintmax_t rest = length % record_size;
  state.add(name + ": its " + std::to_string(length) + " bytes are " + std::to_string(length / record_size) +
            " records of " + std::to_string(record_size) + " bytes and " + std::to_string(rest) +
            " bytes more; a run leaves the last " + std::to_string(rest) + " bytes alone");
}

// The control bytes of a name, in decimal: "13, 27".
std::string control_bytes(std::string_view name) {
  std::string codes;
  for (const char c : name) {
    // Where char is signed, a byte from 128 up would be negative and pass for a control byte
    // without this cast.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) continue;
    codes += (codes.empty() ? "" : ", ") + std::to_string(code);
  }
  return codes;
}

void check_record(CheckState& state, const std::string& name, std::uint64_t n,
                  const std::optional<UserFields>& user) {
  const std::string label = name + " record " + std::to_string(n);
  if (!user) {
    state.add(label +
              ": the name field holds no NUL byte, so the record has no name; a run neither ranks nor "
              "promotes it");
    return;
  }
  const std::string codes = control_bytes(user->name);
  if (!codes.empty()) {
    // The codes are listed as numbers because blanking, here and again in add, hides which bytes
    // they were.
    std::string shown(user->name);
    blank_control_bytes(shown);
    state.add(label + ": the name holds control bytes (" + codes + "); a run shows each as a blank: " +
              in_quotes(shown));
  }
}

}  // namespace

void check_user_file(CheckState& state) {
  const std::string& users_dir = state.config->users_dir;
  const std::string name = users_dir + user_file_name;
  // Kept outside the first try so that a failure to open is told apart from a failure while
  // reading.
  std::optional<UserFile> users;
  try {
    users.emplace(users_dir);
  } catch (const Failure& failure) {
    report_unopened(state, users_dir, failure);
    return;
  }
  check_length(state, name);
  try {
    users->for_each_record(
        [&](std::uint64_t n, const std::optional<UserFields>& user) { check_record(state, name, n, user); });
    // Reached only when every record was read. After a failure midway it stays false, and the
    // findings made so far are kept.
    state.user_file_read = true;
  } catch (const Failure& failure) {
    state.add(name + ": " + failure.message() + "; a run stops there");
  }
}

}  // namespace cst

// The check of the user file: a users_dir that names none (a slash missing at its end),
// a length that is not whole records, names that a run cannot take as they are, and
// points or levels that stop the scan.

#include <filesystem>
#include <optional>

#include "common/system/failure.h"
#include "common/text/dos_path.h"
#include "common/text/number.h"
#include "ranker/check/check_state.h"
#include "ranker/exclusion.h"
#include "ranker/points.h"
#include "ranker/record_findings.h"
#include "ranker/scan.h"
#include "ranker/title_lookup.h"
#include "ranker/user_file.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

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
  if (failure.message() != message::file_not_found && failure.message() != message::path_not_found) {
    state.add(name + ": " + failure.message() + "; a run stops there");
    return;
  }
  std::string finding = std::string(config_file_name) + " line " + std::to_string(users_dir_line + 1) +
                        " (users_dir): " + in_quotes(users_dir) + " names " + name +
                        ", which is not there (" + failure.message() + "); a run stops there";
  const bool ends_in_separator = !users_dir.empty() && (users_dir.back() == '/' || users_dir.back() == '\\');
  const std::string with_slash = users_dir + "/";
  if (!users_dir.empty() && !ends_in_separator && file_exists(with_slash + user_file_name)) {
    finding += "; with a slash at its end, " + in_quotes(with_slash) + " names " + with_slash +
               user_file_name + ", which is there";
  }
  state.add(finding);
}

void check_length(CheckState& state, const std::string& name, const UserFile& users) {
  const std::uint64_t record_size = users.layout().record_size;
  const std::uint64_t rest = users.length() % record_size;
  if (rest == 0) return;
  state.add(name + ": its " + std::to_string(users.length()) + " bytes are " + std::to_string(users.record_count()) +
            " records of " + std::to_string(record_size) + " bytes and " + std::to_string(rest) +
            " bytes more; a run leaves the last " + std::to_string(rest) + " bytes alone");
}

// The scan stops at a record whose points text or level does not fit.
std::string where_a_run_stops(const Config& config) {
  return std::string("; a run stops there with \"Overflow\"") +
         (config.update_levels ? " after writing the levels of the records before it" : "");
}

// A ranked record's points and title level, worked out as the scan works them out.
void check_ranking(CheckState& state, const std::string& label, const UserFields& user, ExclusionList& exclusions) {
  const Config& config = *state.config;
  if (!is_ranked(user, config, exclusions)) return;
  const float user_points = points(user.counters, config.weights);
  const std::string points_said = "its " + bare_single_decimal_form(user_points) + " points";
  if (!points_text(user_points)) {
    state.add(label + ": " + points_said + " do not fit the six columns of the points text" +
              where_a_run_stops(config));
    return;
  }
  const TitleRow* row = title_row_for(user_points, config.titles);
  if (!row || !config.update_levels || fits_16_bit(row->level)) return;
  const auto row_number = static_cast<std::size_t>(row - config.titles.data()) + 1;
  state.add(label + ": " + points_said + " earn title row " + std::to_string(row_number) + " (" +
            in_quotes(row->title) + "), whose level " + bare_double_decimal_form(row->level) +
            " does not fit a user record's level (-32768 to 32767)" + where_a_run_stops(config));
}

void check_record(CheckState& state, const std::string& name, std::uint64_t n,
                  const std::optional<UserFields>& user, ExclusionList& exclusions) {
  const std::string label = name + " record " + std::to_string(n);
  for (const std::string& finding : name_findings(user)) state.add(label + ": " + finding);
  if (user) check_ranking(state, label, *user, exclusions);
}

}  // namespace

void check_user_file(CheckState& state) {
  const std::string& users_dir = state.config->users_dir;
  const std::string name = users_dir + user_file_name;
  std::optional<UserFile> users;
  try {
    users.emplace(open_user_file(*state.config));
  } catch (const Failure& failure) {
    report_unopened(state, users_dir, failure);
    return;
  }
  check_length(state, name, *users);
  // An unreadable list counts as empty, as in a run; its finding is the list's own.
  ExclusionList exclusions;
  try {
    users->for_each_record([&](std::uint64_t n, const std::optional<UserFields>& user) {
      check_record(state, name, n, user, exclusions);
    });
    state.user_file_read = true;
  } catch (const Failure& failure) {
    state.add(name + ": " + failure.message() + "; a run stops there");
  }
}

}  // namespace cst

// The check of DONTRANK.DAT: a list a run cannot read, and names that leave nobody out.

#include <unordered_map>

#include "common/system/failure.h"
#include "common/system/link_rule.h"
#include "common/text/line_reader.h"
#include "common/text/text.h"
#include "ranker/check/check_state.h"
#include "ranker/exclusion.h"
#include "ranker/user_file.h"

namespace cst {

namespace {

const std::string file = exclusion_file_name;

// The lines of the list; nothing when there is none or it cannot be read (the finding
// has then been added).
std::vector<std::string> listed_names(CheckState& state) {
  std::vector<std::string> names;
  try {
    LineReader list;
    if (!list.open_if_present(exclusion_file_name)) return {};
    std::string line;
    while (list.next_line(line)) names.push_back(line);
  } catch (const Failure& failure) {
    if (is_planted_link(failure)) return {};  // named by the check of the links
    state.add(file + ": " + failure.message() +
              "; a run counts the list as empty, leaves nobody out and warns");
    return {};
  }
  return names;
}

}  // namespace

void check_exclusion_list(CheckState& state) {
  const std::vector<std::string> names = listed_names(state);
  // Without the users every name would match nobody.
  if (names.empty() || !state.user_file_read) return;
  // Compared as a run compares them: the whole name, the letters a-z in either case.
  std::unordered_map<std::string, bool> matched;
  for (const std::string& name : names) matched.emplace(upper_case(name), false);
  UserFile users = open_user_file(*state.config);
  users.for_each_record([&](std::uint64_t, const std::optional<UserFields>& user) {
    if (!user) return;
    if (const auto found = matched.find(upper_case(user->name)); found != matched.end()) found->second = true;
  });
  for (std::size_t line = 0; line < names.size(); ++line) {
    if (matched.at(upper_case(names[line]))) continue;
    state.add(file + " line " + std::to_string(line + 1) + ": " + in_quotes(names[line]) +
              " matches no user; it leaves nobody out");
  }
}

}  // namespace cst

#include "ranker/exclusion.h"

#include <algorithm>

#include "common/failure.h"
#include "ranker/run_state.h"

namespace cst {

namespace {

char upper_letter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return upper_letter(x) == upper_letter(y); });
}

bool ExclusionList::excludes(std::string_view user_name) {
  bool listed = false;
  try {
    reader_.open(exclusion_file_name);
    while (!listed && !reader_.at_end()) {
      reader_.read_line(line_);
      listed = same_name_ignoring_case(line_, user_name);
    }
  } catch (const Failure&) {
    // An unreadable list names nobody; the next candidate tries it again.
  }
  reader_.close();
  return listed;
}

}  // namespace cst

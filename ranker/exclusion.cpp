#include "ranker/exclusion.h"

#include <utility>

#include "common/text.h"

namespace cst {

bool ExclusionList::excludes(std::string_view user_name) {
  bool listed = false;
  try {
    // A missing list is an empty one; many boards have none, so it is no failure here.
    if (reader_.open_if_present(exclusion_file_name)) {
      while (!listed && reader_.next_line(line_)) {
        listed = same_name_ignoring_case(line_, user_name);
      }
    }
  } catch (const Failure& failure) {
    // An unreadable list names nobody; the next candidate tries it again.
    if (on_unreadable_) std::exchange(on_unreadable_, nullptr)(failure);
  }
  reader_.close();
  return listed;
}

}  // namespace cst

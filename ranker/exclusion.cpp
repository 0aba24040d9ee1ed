#include "ranker/exclusion.h"

#include <algorithm>
#include <utility>

#include "common/system/link_rule.h"
#include "common/text/text.h"

namespace cst {

namespace {

// The bit of a name of `length` bytes in a set of lengths; lengths from 63 on share the last.
std::uint64_t length_bit(std::size_t length) { return std::uint64_t{1} << std::min<std::size_t>(length, 63); }

void upper_case_in_place(std::string& text) {
  std::transform(text.begin(), text.end(), text.begin(), upper_letter);
}

// Orders names, held as their place in `text` or given as texts, by their bytes.
struct ByText {
  std::string_view text;
  std::string_view of(const std::pair<std::size_t, std::size_t>& name) const {
    return text.substr(name.first, name.second);
  }
  std::string_view of(std::string_view name) const { return name; }
  bool operator()(const auto& a, const auto& b) const { return of(a) < of(b); }
};

}  // namespace

bool ExclusionList::excludes(std::string_view user_name) {
  const auto now = clock_.steady();
  if (!held_ || now - looked_ >= cache_lifetime) look(now);
  if (!(name_length_set_ & length_bit(user_name.size()))) return false;
  upper_name_.assign(user_name);
  upper_case_in_place(upper_name_);
  return std::binary_search(names_.begin(), names_.end(), std::string_view(upper_name_), ByText{names_text_});
}

void ExclusionList::look(std::chrono::steady_clock::time_point now) {
  const timespec file_now = clock_.file_time();  // before the stat: no change can stamp earlier
  looked_ = now;
  if (held_ && settled_ && dos_file_stamp(exclusion_file_name, place_, search_) == stamp_) return;
  read(file_now);
}

void ExclusionList::forget_names() {
  names_text_.clear();
  names_.clear();
  name_length_set_ = 0;
}

void ExclusionList::read(const timespec& file_now) {
  forget_names();
  held_ = false;
  try {
    // A missing list is an empty one; many boards have none, so it is no failure here.
    if (!reader_.open_if_present(exclusion_file_name)) {
      stamp_.reset();
      held_ = settled_ = true;  // each look searches the directory again
    } else {
      const FileStamp stamp = reader_.stamp();  // before the reading: a later change shows
      while (reader_.next_line(line_)) {
        upper_case_in_place(line_);
        names_.emplace_back(names_text_.size(), line_.size());
        name_length_set_ |= length_bit(line_.size());
        names_text_ += line_;
      }
      std::sort(names_.begin(), names_.end(), ByText{names_text_});
      stamp_ = stamp;
      held_ = stamp.regular;
      settled_ = settled(stamp, file_now);
    }
  } catch (const Failure& failure) {
    // A link that another user planted ends the run, as for every file it reads.
    if (is_planted_link(failure)) throw;
    // An unreadable list names nobody; the next candidate tries it again.
    forget_names();
    if (on_unreadable_) std::exchange(on_unreadable_, nullptr)(failure);
  }
  reader_.close();
}

}  // namespace cst

#pragma once
// DONTRANK.DAT: names that are never ranked, one a line. It is read afresh for every
// candidate, through one reader and one line buffer, so a pass costs no allocation.

#include <functional>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "common/line_reader.h"

namespace cst {

inline constexpr char exclusion_file_name[] = "DONTRANK.DAT";

class ExclusionList {
 public:
  // Told of the failure the first time the list cannot be read, and never again.
  using OnUnreadable = std::function<void(const Failure&)>;
  explicit ExclusionList(OnUnreadable on_unreadable = {}) : on_unreadable_(std::move(on_unreadable)) {}

  // Whether a line of the list names `user_name`. A list that is missing or cannot be
  // read counts as empty.
  bool excludes(std::string_view user_name);

 private:
  OnUnreadable on_unreadable_;
  LineReader reader_;
  std::string line_;
};

}  // namespace cst

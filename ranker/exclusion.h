#pragma once
// DONTRANK.DAT: names that are never ranked, one a line. It is read afresh for every
// candidate, through one reader and one line buffer, so a pass costs no allocation.

#include <string>
#include <string_view>

#include "common/line_reader.h"

namespace cst {

class ExclusionList {
 public:
  // Whether a line of the list names `user_name`. A list that is missing or cannot be
  // read counts as empty.
  bool excludes(std::string_view user_name);

 private:
  LineReader reader_;
  std::string line_;
};

}  // namespace cst

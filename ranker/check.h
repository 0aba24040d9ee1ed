#pragma once
// The check of a board: everything a run would read is read, nothing at all is written,
// and what a run would stumble over, or take otherwise than it is meant, is told in
// plain words.

#include <string>
#include <vector>

namespace cst {

// The findings in the ranking directory (the current one), one line each, naming the
// file and the line or record; none for a board with nothing to report. A file that
// cannot be read is a finding too, and the check goes on where it can.
std::vector<std::string> check_board();

}  // namespace cst

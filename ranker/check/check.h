#pragma once
// The check of a board: everything a run would read is read, nothing at all is written,
// and what a run would stumble over, or take otherwise than it is meant, is told in
// plain words.

#include <string>
#include <vector>

namespace cst {

struct BoardCheck {
  // One line each, naming the file and the line or record; none for a board with nothing
  // to report. A file that cannot be read is a finding too, and the check goes on where
  // it can.
  std::vector<std::string> findings;
  // Whether MORCST.CFG could be read, if only in part: without it most of the board
  // could not be checked.
  bool config_read = false;
};

// The check of the ranking directory, the current one.
BoardCheck check_board();

}  // namespace cst

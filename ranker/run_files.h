#pragma once
// Where a run makes its files, decided once MORCST.CFG has been read; every phase after
// takes them from here.

#include <string>

#include "ranker/config.h"
#include "ranker/rank_line.h"

namespace cst {

struct RunFiles {
  std::string rank = rank_file_name;
  std::string sorted_rank = sorted_rank_file_name;
  // Where the display screen is written.
  std::string screen;
  // The display screen that MORCST.CFG names, which the progress shows; a dry run writes
  // its screen elsewhere.
  std::string board_screen;
};

// The files of a real run: RANK.DAT and RANK2.DAT in the ranking directory, the display
// screen where MORCST.CFG names it.
inline RunFiles board_files(const Config& config) {
  const std::string screen = screen_file_name(config);
  return {.screen = screen, .board_screen = screen};
}

}  // namespace cst

#pragma once
// MORCST.CFG: the 15 config lines, then title rows of three lines each up to the end of
// the file. Texts are kept as read; every number is converted once, when it is read.

#include <optional>
#include <string>
#include <vector>

#include "ranker/points.h"

namespace cst {

inline constexpr char config_file_name[] = "MORCST.CFG";

// A level as a level line gives it: the line's number brought to single precision and
// rounded down. Whether it fits the record's 16 bits is checked only when it is about
// to be stored, so a level that no user is given never fails the run.
using Level = double;

// One row of the title table.
struct TitleRow {
  double threshold = 0;  // the least points that earn the title
  std::string title;
  Level level = 0;
};

struct Config {
  std::string bbs_name;  // line 1; line 2 is not used
  std::string users_dir;
  std::string screen_path;
  std::string page_top_text;
  std::string page_end_text;
  double entries_per_page = 0;
  Weights weights;
  bool update_levels = false;  // the line is the one letter Y, in either case
  std::string default_title;
  // Nothing when the line is the text "0", which switches the promotion off.
  std::optional<Level> top_user_level;
  double exclusion_level = 0;
  std::vector<TitleRow> titles;
};

// Reads MORCST.CFG. A row cut short, or anything after the last complete row, is "Input
// past end of file".
Config read_config();

// A level line's value (see Level).
Level level_value(std::string_view text);

// The display screen: screen_path followed by ".BBS".
inline std::string screen_file_name(const Config& config) { return config.screen_path + ".BBS"; }

}  // namespace cst

#pragma once
// MORCST.CFG: the 15 config lines, then title rows of three lines each up to the end of
// the file. Texts are kept as read; every number is converted once, when it is read.

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ranker/points.h"
#include "ranker/user_record.h"

namespace cst {

inline constexpr char config_file_name[] = "MORCST.CFG";

// The config lines in file order; line 2 is read and never used.
enum ConfigLine : std::size_t {
  bbs_name_line,
  unused_line,
  users_dir_line,
  screen_path_line,
  page_top_text_line,
  page_end_text_line,
  entries_per_page_line,
  weight_a_line,
  weight_b_line,
  weight_c_line,
  weight_d_line,
  update_levels_line,
  default_title_line,
  top_user_level_line,
  exclusion_level_line,
  config_line_count,
};

// What a line holds: a text used as it is, a text that the display screen shows to the
// callers, a number, the Y of a flag, or a level (a number rounded down; top_user_level's
// text "0" switches the promotion off).
enum class LineKind { text, shown_text, number, flag, level };

struct LineInfo {
  std::string_view name;
  LineKind kind;
};

// Each config line's name and kind, in file order.
inline constexpr LineInfo config_line_table[] = {
    {"bbs_name", LineKind::shown_text},
    {"config_line_2", LineKind::text},
    {"users_dir", LineKind::text},
    {"screen_path", LineKind::text},
    {"page_top_text", LineKind::shown_text},
    {"page_end_text", LineKind::shown_text},
    {"entries_per_page", LineKind::number},
    {"weight_a", LineKind::number},
    {"weight_b", LineKind::number},
    {"weight_c", LineKind::number},
    {"weight_d", LineKind::number},
    {"update_levels", LineKind::flag},
    {"default_title", LineKind::shown_text},
    {"top_user_level", LineKind::level},
    {"exclusion_level", LineKind::number},
};
static_assert(std::size(config_line_table) == config_line_count);

// The three lines of a title row, in file order.
inline constexpr LineInfo title_row_table[] = {
    {"threshold", LineKind::number}, {"title", LineKind::shown_text}, {"level", LineKind::level}};
inline constexpr std::size_t title_row_lines = std::size(title_row_table);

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
  // How the user file's records are laid out; MORCST.CFG has no line for it: the board's.
  UserLayout user_layout = board_user_layout;
};

// Reads MORCST.CFG. A row cut short, or anything after the last complete row, is "Input
// past end of file".
Config read_config();

// MORCST.CFG's lines as read_config reads them, line k as lines[k - 1]: the 15 config
// lines, then a title row's lines as long as the file goes on. A failure leaves the
// lines read before it in `lines`.
void read_config_lines(std::vector<std::string>& lines);

// The configuration that such lines give: the 15 config lines (there must be 15) and
// every complete title row. Fails ("Overflow") on a number too large for a double.
Config config_of(std::vector<std::string> lines);

// A level line's value (see Level).
Level level_value(std::string_view text);

// Whether a flag line is on: the line is the one letter Y, in either case.
inline bool flag_on(std::string_view text) { return text == "Y" || text == "y"; }

// Whether a top_user_level line switches the promotion off: it is the text "0", exactly.
inline bool promotion_off(std::string_view top_user_level) { return top_user_level == "0"; }

// The display screen: screen_path followed by ".BBS".
inline constexpr std::string_view screen_extension = ".BBS";
inline std::string screen_file_name(const Config& config) { return config.screen_path + std::string(screen_extension); }

}  // namespace cst

/*
 * Turns MORCST.CFG into a Config in two steps: read_config_lines gathers the raw lines, and
 * config_of converts them. read_config chains the two, while a caller that wants to look at the
 * lines first can take the steps separately. The texts are moved out of the lines on the way, so
 * config_of works on its own copy.
 */
#include "ranker/config.h"

#include <utility>

#include "common/text/line_reader.h"
#include "common/text/number.h"

namespace cst {

namespace {

// The table in config.h names the lines in the order of ConfigLine.
static_assert(config_line_table[users_dir_line].name == "users_dir" &&
              config_line_table[screen_path_line].name == "screen_path" &&
              config_line_table[entries_per_page_line].name == "entries_per_page" &&
              config_line_table[update_levels_line].name == "update_levels" &&
              config_line_table[top_user_level_line].name == "top_user_level" &&
              config_line_table[exclusion_level_line].name == "exclusion_level");

// Empties the text lines it moves from, so no line may feed two fields. The indexing is unchecked:
// `lines` must hold all the config lines. The titles stay empty for config_of to fill.
Config config_lines_of(std::vector<std::string>& lines) {
  const auto number = [&lines](ConfigLine line) { return number_value(lines[line]); };
  const std::string& update_levels = lines[update_levels_line];
  const std::string& top_user_level = lines[top_user_level_line];
  return {
      .bbs_name = std::move(lines[bbs_name_line]),
      .users_dir = std::move(lines[users_dir_line]),
      .screen_path = std::move(lines[screen_path_line]),
      .page_top_text = std::move(lines[page_top_text_line]),
      .page_end_text = std::move(lines[page_end_text_line]),
      .entries_per_page = number(entries_per_page_line),
      .weights = {number(weight_a_line), number(weight_b_line), number(weight_c_line),
                  number(weight_d_line)},
      .update_levels = flag_on(update_levels),
      .default_title = std::move(lines[default_title_line]),
      .top_user_level = promotion_off(top_user_level) ? std::nullopt
                                                      : std::optional<Level>(level_value(top_user_level)),
      .exclusion_level = number(exclusion_level_line),
      .titles = {},
      .user_layout = board_user_layout,
  };
}

}  // namespace

void read_config_lines(std::vector<std::string>& lines) {
  lines.clear();
  LineReader file(config_file_name);
  std::string line;
  const auto read_line = [&] {
    file.read_line(line);
    lines.push_back(std::move(line));
  };
  while (lines.size() < config_line_count) read_line();
  // The end is tested only before the first line of a row.
  while (!file.at_end()) {
    // A row once begun is read whole: in a file of 16 lines, the second read here meets the end
    // and fails.
    for (std::size_t i = 0; i < title_row_lines; ++i) read_line();
  }
  file.close();
}

Config config_of(std::vector<std::string> lines) {
  Config config = config_lines_of(lines);
  // Only complete rows count: of 20 lines, 15 to 17 (from 0) make a row, and the last two are
  // dropped because 18 + 3 exceeds 20.
  for (std::size_t first = config_line_count; first + title_row_lines <= lines.size(); first += title_row_lines) {
    config.titles.push_back({.threshold = number_value(lines[first]),
                             .title = std::move(lines[first + 1]),
                             .level = level_value(lines[first + 2])});
  }
  return config;
}

Config read_config() {
  std::vector<std::string> lines;
  read_config_lines(lines);
  return config_of(std::move(lines));
}

Level level_value(std::string_view text) { return round_down(single_precision(number_value(text))); }

}  // namespace cst

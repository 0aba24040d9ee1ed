#include "ranker/config.h"

#include <array>
#include <utility>

#include "common/line_reader.h"
#include "common/number.h"

namespace cst {

namespace {

// The config lines in file order. Line 2 is read and never used.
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
static_assert(config_line_count == 15);
using ConfigLines = std::array<std::string, config_line_count>;

Config config_of(ConfigLines& lines) {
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
      .update_levels = update_levels == "Y" || update_levels == "y",
      .default_title = std::move(lines[default_title_line]),
      .top_user_level = top_user_level == "0" ? std::nullopt
                                              : std::optional<Level>(level_value(top_user_level)),
      .exclusion_level = number(exclusion_level_line),
      .titles = {},
  };
}

// The end is tested only before the first line of a row.
std::vector<TitleRow> read_title_rows(LineReader& file) {
  std::vector<TitleRow> rows;
  std::string threshold;
  std::string level;
  while (!file.at_end()) {
    TitleRow& row = rows.emplace_back();
    file.read_line(threshold);
    file.read_line(row.title);
    file.read_line(level);
    row.threshold = number_value(threshold);
    row.level = level_value(level);
  }
  return rows;
}

}  // namespace

Config read_config() {
  LineReader file(config_file_name);
  ConfigLines lines;
  for (std::string& line : lines) file.read_line(line);
  Config config = config_of(lines);
  config.titles = read_title_rows(file);
  file.close();
  return config;
}

Level level_value(std::string_view text) { return round_down(single_precision(number_value(text))); }

}  // namespace cst

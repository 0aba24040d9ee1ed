#include "ranker/config.h"

#include <array>

#include "common/line_reader.h"

namespace cst {

namespace {

// The config lines in file order.
constexpr std::array<std::string Config::*, 15> config_lines = {
    &Config::bbs_name,       &Config::config_line_2,  &Config::users_dir,
    &Config::screen_path,    &Config::page_top_text,  &Config::page_end_text,
    &Config::entries_per_page, &Config::weight_a,     &Config::weight_b,
    &Config::weight_c,       &Config::weight_d,       &Config::update_levels,
    &Config::default_title,  &Config::top_user_level, &Config::exclusion_level,
};

// The lines of a title row in file order.
constexpr std::array<std::string TitleRow::*, 3> title_row_lines = {
    &TitleRow::threshold, &TitleRow::title, &TitleRow::level};

}  // namespace

void read_config(RunState& state) {
  LineReader file(config_file_name);
  for (auto line : config_lines) file.read_line(state.config.*line);
  state.titles.clear();
  // The end is tested only before the first line of a row.
  while (!file.at_end()) {
    TitleRow& row = state.titles.emplace_back();
    for (auto line : title_row_lines) file.read_line(row.*line);
  }
  file.close();
}

bool levels_updated(const Config& config) {
  return config.update_levels == "Y" || config.update_levels == "y";
}

}  // namespace cst

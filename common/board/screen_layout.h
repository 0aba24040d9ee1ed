#pragma once
// The layout of the display screen, which the ranking program writes and the colour
// editor shows with sample data: the lines of a page header, the fixed texts of the
// banner, the update line and the headings, and the table's cells, bars and rules.

#include <array>
#include <cstddef>
#include <string_view>

#include "common/board/cp437_frames.h"

namespace cst::layout {

// The lines of a page header, counted from 1; the table rows follow it.
enum HeaderLine : int {
  page_top_line = 1,
  banner_line,
  update_line,
  table_top_line,
  heading_line,
  heading_rule_line,
};
inline constexpr int header_lines = heading_rule_line;
inline constexpr int first_row_line = header_lines + 1;

// The banner: the board's name followed by these, centred over banner_width.
inline constexpr std::string_view presents = " presents";
inline constexpr std::string_view product = " CALLERSTANDINGS";
inline constexpr std::size_t banner_width = 74;

// The blanks before the banner of a board name: half the room that the banner leaves,
// a half going to the even neighbour; none when the banner fills the width.
constexpr std::size_t banner_indent(std::size_t bbs_name_length) {
  const std::size_t banner = bbs_name_length + presents.size() + product.size();
  if (banner >= banner_width) return 0;
  const std::size_t room = banner_width - banner;
  const std::size_t half = room / 2;
  return room % 2 == 1 && half % 2 == 1 ? half + 1 : half;
}

// The update line: blanks, then "last update <date> at <time>".
inline constexpr std::size_t update_indent = 20;
inline constexpr std::string_view last = "last ";
inline constexpr std::string_view update = "update ";
inline constexpr std::string_view at = " at ";

// The table's cells, left to right. In a table row a cell holds its lead blanks, its
// field and its trailing blanks; the rank and the points are right-aligned in
// number_width, and the title field brings its own leading blank.
enum TableCell : std::size_t { rank_cell, name_cell, points_cell, title_cell };
inline constexpr std::size_t number_width = 6;
inline constexpr std::size_t name_width = 25;
inline constexpr std::size_t title_width = 28;

struct CellLayout {
  std::size_t lead;
  std::size_t field;
  std::size_t trail;
  // Followed by blanks to the cell's width.
  std::string_view heading;
  constexpr std::size_t width() const { return lead + field + trail; }
};

inline constexpr std::array<CellLayout, 4> table_cells = {{
    {0, number_width, 2, "  Rank  "},
    {1, name_width, 1, " Name"},
    {1, number_width, 1, " Points "},
    {0, title_width, 0, " Rank Title"},
}};

// Columns counted from 1: a bar before each cell and one after the last.
inline constexpr std::array<int, table_cells.size() + 1> bar_columns = [] {
  std::array<int, table_cells.size() + 1> columns{1};
  for (std::size_t cell = 0; cell < table_cells.size(); ++cell)
    columns[cell + 1] = columns[cell] + 1 + static_cast<int>(table_cells[cell].width());
  return columns;
}();
inline constexpr int table_width = bar_columns.back();

constexpr std::string_view heading(TableCell cell) { return table_cells[cell].heading; }

// The column of a cell's first character, and that of its field in a table row.
constexpr int cell_column(TableCell cell) { return bar_columns[cell] + 1; }
constexpr int field_column(TableCell cell) {
  return cell_column(cell) + static_cast<int>(table_cells[cell].lead);
}

// A rule across the table: its two ends, and junctions where the bars meet it.
constexpr std::array<char, table_width> rule(std::string_view left_end, std::string_view junction,
                                             std::string_view right_end) {
  std::array<char, table_width> line{};
  line.fill(single_line_frame.horizontal.front());
  for (const int column : bar_columns) line[static_cast<std::size_t>(column - 1)] = junction.front();
  line.front() = left_end.front();
  line.back() = right_end.front();
  return line;
}

inline constexpr auto top_rule_characters =
    rule(single_line_frame.top_left, single_line_junctions.top_tee, single_line_frame.top_right);
inline constexpr auto middle_rule_characters =
    rule(single_line_junctions.left_tee, single_line_junctions.cross, single_line_junctions.right_tee);
inline constexpr auto bottom_rule_characters = rule(
    single_line_frame.bottom_left, single_line_junctions.bottom_tee, single_line_frame.bottom_right);

// Above the headings, below them, and below the last row.
inline constexpr std::string_view top_rule(top_rule_characters.data(), top_rule_characters.size());
inline constexpr std::string_view middle_rule(middle_rule_characters.data(),
                                              middle_rule_characters.size());
inline constexpr std::string_view bottom_rule(bottom_rule_characters.data(),
                                              bottom_rule_characters.size());
inline constexpr std::string_view bar = single_line_frame.vertical;

}  // namespace cst::layout

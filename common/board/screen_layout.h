#pragma once
// The layout of the display screen, which the ranking program writes, the colour
// editor shows with sample data and the viewer reads the board's name from: the pieces
// of every line and their colours, the fixed texts of the banner, the update line and
// the headings, and the table's cells, bars and rules.

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/board/cp437_frames.h"
#include "common/board/dos_colours.h"
#include "common/board/scheme.h"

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

// The blanks that fill a field of `width` beside a text of `length`; none when the text
// fills it or runs over.
constexpr std::size_t blanks_to_fill(std::size_t width, std::size_t length) {
  return width - std::min(length, width);
}

// The variable texts of a page and of the row being written.
enum class Field : std::size_t {
  page_top_text,
  page_end_text,
  bbs_name,
  banner_indent,  // the blanks of banner_indent()
  date,
  time,
  rank,        // right-aligned in number_width
  name,        // the rank line's name field, name_width wide
  points,      // right-aligned in number_width
  title,       // the rank line's title field, with its leading blank
  title_fill,  // the blanks that fill title_width after it
};
inline constexpr std::size_t field_count = static_cast<std::size_t>(Field::title_fill) + 1;

// `count` copies of one character.
struct RepeatedCharacter {
  char character;
  std::size_t count;
  friend constexpr bool operator==(const RepeatedCharacter&, const RepeatedCharacter&) = default;
};
constexpr RepeatedCharacter blanks(std::size_t count) { return {' ', count}; }

// A colour of the screen's own, which no scheme changes.
struct FixedColour {
  DosColour foreground;
  friend constexpr bool operator==(const FixedColour&, const FixedColour&) = default;
};

// A line's pieces in order: fixed text, the colour code of a slot or a fixed colour,
// one character repeated, or a field. A colour holds to the next one, across lines.
using Piece = std::variant<std::string_view, Slot, FixedColour, RepeatedCharacter, Field>;
using LinePieces = std::span<const Piece>;

// Appends the text of a piece of fixed text or of a repeated character; false for a
// colour or a field, which the caller fills in.
inline bool append_fixed_text(std::string& text, const Piece& piece) {
  if (const auto* fixed = std::get_if<std::string_view>(&piece)) {
    text += *fixed;
  } else if (const auto* repeated = std::get_if<RepeatedCharacter>(&piece)) {
    text.append(repeated->count, repeated->character);
  } else {
    return false;
  }
  return true;
}

// The blanks that fill a heading's cell.
constexpr RepeatedCharacter heading_fill(TableCell cell) {
  return blanks(table_cells[cell].width() - heading(cell).size());
}
// The blanks around a row's field.
constexpr RepeatedCharacter lead(TableCell cell) { return blanks(table_cells[cell].lead); }
constexpr RepeatedCharacter trail(TableCell cell) { return blanks(table_cells[cell].trail); }

inline constexpr FixedColour page_text_colour = {bright_white};
inline constexpr FixedColour credit_colour = {dark_grey};
inline constexpr std::string_view credit = "MorCallerStandings v2.0 - Morvane Software 1993";

// In the table lines a source line holds one cell.
inline constexpr Piece page_top_pieces[] = {page_text_colour, Field::page_top_text};
inline constexpr Piece banner_pieces[] = {
    Field::banner_indent, Slot::banner_name, Field::bbs_name,
    Slot::banner_presents, presents,
    Slot::banner_product, product};
inline constexpr Piece update_pieces[] = {
    blanks(update_indent), Slot::update_last, last,
    Slot::update_word, update,
    Slot::update_date, Field::date,
    Slot::update_at, at,
    Slot::update_time, Field::time};
inline constexpr Piece table_top_pieces[] = {Slot::frame, top_rule};
inline constexpr Piece heading_pieces[] = {
    bar, Slot::head_rank, heading(rank_cell), heading_fill(rank_cell), Slot::frame,
    bar, Slot::head_name, heading(name_cell), heading_fill(name_cell), Slot::frame,
    bar, Slot::head_points, heading(points_cell), heading_fill(points_cell), Slot::frame,
    bar, Slot::head_title, heading(title_cell), heading_fill(title_cell), Slot::frame,
    bar};
inline constexpr Piece heading_rule_pieces[] = {middle_rule};
inline constexpr Piece row_pieces[] = {
    bar, lead(rank_cell), Slot::row_rank, Field::rank, trail(rank_cell), Slot::frame,
    bar, lead(name_cell), Slot::row_name, Field::name, trail(name_cell), Slot::frame,
    bar, lead(points_cell), Slot::row_points, Field::points, trail(points_cell), Slot::frame,
    bar, lead(title_cell), Slot::row_title, Field::title, Field::title_fill, trail(title_cell), Slot::frame,
    bar};
inline constexpr Piece table_bottom_pieces[] = {bottom_rule};
inline constexpr Piece page_credit_pieces[] = {blanks(10), credit_colour, credit};
inline constexpr Piece last_credit_pieces[] = {blanks(14), credit_colour, credit};
inline constexpr Piece page_end_pieces[] = {Field::page_end_text};
inline constexpr Piece last_end_pieces[] = {page_text_colour, Field::page_end_text};

// A page is its header, a table row for each rank line and a footer; the last page
// has a footer of its own.
inline constexpr LinePieces page_header[] = {page_top_pieces,  banner_pieces,  update_pieces,
                                             table_top_pieces, heading_pieces, heading_rule_pieces};
static_assert(std::size(page_header) == header_lines);
// Each line of the header stands where HeaderLine counts it.
static_assert(page_header[page_top_line - 1].data() == page_top_pieces &&
              page_header[banner_line - 1].data() == banner_pieces &&
              page_header[update_line - 1].data() == update_pieces &&
              page_header[table_top_line - 1].data() == table_top_pieces &&
              page_header[heading_line - 1].data() == heading_pieces &&
              page_header[heading_rule_line - 1].data() == heading_rule_pieces);
inline constexpr LinePieces table_row[] = {row_pieces};
inline constexpr LinePieces page_footer[] = {table_bottom_pieces, page_credit_pieces, page_end_pieces};
inline constexpr LinePieces last_footer[] = {table_bottom_pieces, last_credit_pieces, last_end_pieces};

}  // namespace cst::layout

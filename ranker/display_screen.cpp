// The display screen: a page header, then one table row per rank line until the page
// holds entries_per_page rows, the page footer and the next header, and so on; the end
// of RANK2.DAT closes the last page with the last footer. Every line is a table of
// pieces: fixed text, a colour slot's text, one character repeated, or a field.

#include "ranker/display_screen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "common/board/scheme.h"
#include "common/board/screen_layout.h"
#include "common/text/number.h"
#include "common/text/text.h"
#include "common/text/text_file_writer.h"
#include "ranker/rank_line.h"

namespace cst {
namespace {

// The variable texts of the page and of the row being written.
struct Fields {
  std::string page_top_text;
  std::string page_end_text;
  std::string bbs_name;
  std::string indent;
  std::string date;
  std::string time;
  std::string rank;
  std::string name;
  std::string points;
  std::optional<std::string> points_read;  // the rank line's points text that `points` shows
  std::string title;
  std::string title_fill;
};
using Field = std::string Fields::*;

// `count` copies of one character.
struct RepeatedCharacter {
  char character;
  std::size_t count;
};

using Piece = std::variant<std::string_view, Slot, RepeatedCharacter, Field>;
using LinePieces = std::span<const Piece>;

using layout::bar;
using layout::heading;
using layout::number_width;
using layout::title_width;
using enum layout::TableCell;

constexpr RepeatedCharacter blanks(std::size_t count) { return {' ', count}; }

// The blanks that fill a heading's cell.
constexpr RepeatedCharacter heading_fill(layout::TableCell cell) {
  return blanks(layout::table_cells[cell].width() - heading(cell).size());
}
// The blanks around a row's field.
constexpr RepeatedCharacter lead(layout::TableCell cell) { return blanks(layout::table_cells[cell].lead); }
constexpr RepeatedCharacter trail(layout::TableCell cell) { return blanks(layout::table_cells[cell].trail); }

// Codes that do not come from the scheme.
constexpr std::string_view page_text_colour = foreground_codes[bright_white];
constexpr std::string_view credit_colour = foreground_codes[dark_grey];

constexpr std::string_view credit = "MorCallerStandings v2.0 - Morvane Software 1993";

// A row shows the rank line's whole name field.
static_assert(rank_name_width == layout::name_width);

// Each line is its pieces in order; in the table lines a source line holds one cell.
constexpr Piece top_line[] = {page_text_colour, &Fields::page_top_text};
constexpr Piece banner_line[] = {
    &Fields::indent, banner_name, &Fields::bbs_name,
    banner_presents, layout::presents,
    banner_product, layout::product};
constexpr Piece update_line[] = {
    blanks(layout::update_indent), update_last, layout::last,
    update_word, layout::update,
    update_date, &Fields::date,
    update_at, layout::at,
    update_time, &Fields::time};
constexpr Piece frame_top_line[] = {frame, layout::top_rule};
constexpr Piece heading_line[] = {
    bar, head_rank, heading(rank_cell), heading_fill(rank_cell), frame,
    bar, head_name, heading(name_cell), heading_fill(name_cell), frame,
    bar, head_points, heading(points_cell), heading_fill(points_cell), frame,
    bar, head_title, heading(title_cell), heading_fill(title_cell), frame,
    bar};
constexpr Piece heading_rule_line[] = {layout::middle_rule};
constexpr Piece row_line[] = {
    bar, lead(rank_cell), row_rank, &Fields::rank, trail(rank_cell), frame,
    bar, lead(name_cell), row_name, &Fields::name, trail(name_cell), frame,
    bar, lead(points_cell), row_points, &Fields::points, trail(points_cell), frame,
    bar, lead(title_cell), row_title, &Fields::title, &Fields::title_fill, trail(title_cell), frame,
    bar};
constexpr Piece frame_bottom_line[] = {layout::bottom_rule};
constexpr Piece page_credit_line[] = {blanks(10), credit_colour, credit};
constexpr Piece last_credit_line[] = {blanks(14), credit_colour, credit};
constexpr Piece page_end_line[] = {&Fields::page_end_text};
constexpr Piece last_end_line[] = {page_text_colour, &Fields::page_end_text};

constexpr LinePieces page_header[] = {top_line,       banner_line,  update_line,
                                frame_top_line, heading_line, heading_rule_line};
static_assert(std::size(page_header) == layout::header_lines);
constexpr LinePieces table_row[] = {row_line};
constexpr LinePieces page_footer[] = {frame_bottom_line, page_credit_line, page_end_line};
constexpr LinePieces last_footer[] = {frame_bottom_line, last_credit_line, last_end_line};

// A line with its fixed pieces joined, once the colours are known: each stretch of fixed
// text and the field after it (none after the last).
struct Stretch {
  std::string text;
  Field field = nullptr;
};
using JoinedLine = std::vector<Stretch>;
using JoinedLines = std::vector<JoinedLine>;

void append_fixed_piece(std::string& text, const Piece& piece, const BySlot<std::string>& colours) {
  if (const auto* fixed = std::get_if<std::string_view>(&piece)) {
    text += *fixed;
  } else if (const auto* slot = std::get_if<Slot>(&piece)) {
    text += colours[*slot];
  } else {
    const RepeatedCharacter repeated = std::get<RepeatedCharacter>(piece);
    text.append(repeated.count, repeated.character);
  }
}

JoinedLines joined(std::span<const LinePieces> lines, const BySlot<std::string>& colours) {
  JoinedLines joined_lines;
  for (const LinePieces pieces : lines) {
    JoinedLine& line = joined_lines.emplace_back(1);
    for (const Piece& piece : pieces) {
      if (const auto* field = std::get_if<Field>(&piece)) {
        line.back().field = *field;
        line.emplace_back();
      } else {
        append_fixed_piece(line.back().text, piece, colours);
      }
    }
  }
  return joined_lines;
}

struct ScreenWriter {
  TextFileWriter file;
  JoinedLines header;
  JoinedLines row;
  JoinedLines page_footer;
  JoinedLines last_footer;
  // After the joined lines, which may throw: GCC 12 at -O3 took the cleanup of fields
  // made before them for a use of uninitialised strings (-Wmaybe-uninitialized).
  Fields fields{};
  std::string line{};
};

char* copy_text(std::string_view text, char* out) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// The line is sized once and its texts copied in: one sizing of the string for a row of
// eleven texts, not one for each.
void write_lines(ScreenWriter& screen, const JoinedLines& lines) {
  for (const JoinedLine& line : lines) {
    std::size_t size = 0;
    for (const Stretch& stretch : line)
      size += stretch.text.size() + (stretch.field ? (screen.fields.*stretch.field).size() : 0);
    screen.line.resize(size);
    char* out = screen.line.data();
    for (const Stretch& stretch : line) {
      out = copy_text(stretch.text, out);
      if (stretch.field) out = copy_text(screen.fields.*stretch.field, out);
    }
    screen.file.write_line(screen.line);
  }
}

void write_page_header(ScreenWriter& screen, const DateTimeClock& clock) {
  DateTime now = clock();
  screen.fields.date = std::move(now.date);
  screen.fields.time = std::move(now.time);
  write_lines(screen, screen.header);
}

// A line cut short (RANK2.DAT edited by hand) keeps the row's layout: its name is filled
// with blanks, missing points count as 0 and a missing title leaves the cell blank.
void set_row_fields(Fields& fields, std::uint64_t rank_number, std::string_view rank_line) {
  const RankLineFields line = read_rank_line(rank_line);
  std::array<char, 24> digits;
  const auto digits_end = std::to_chars(digits.begin(), digits.end(), rank_number).ptr;
  const std::string_view rank(digits.data(), static_cast<std::size_t>(digits_end - digits.data()));
  // In place, as the name: no allocation per row.
  fields.rank.assign(number_width - std::min(rank.size(), number_width), ' ').append(rank);
  fields.name.assign(line.name).resize(rank_name_width, ' ');
  // The lines come sorted by their points, so most have the points of the line before.
  if (fields.points_read != line.points) {
    fields.points_read = line.points;
    fields.points = pad_left(double_decimal_form(number_value(line.points)), number_width);
  }
  fields.title = line.separator_and_title;
  fields.title_fill.assign(title_width - std::min(fields.title.size(), title_width), ' ');
}

}  // namespace

void write_display_screen(const RunState& state, LineReader& sorted_lines, const DateTimeClock& clock) {
  const Config& config = state.config;
  ScreenWriter screen{.file = TextFileWriter(state.files.screen),
                      .header = joined(page_header, state.colours),
                      .row = joined(table_row, state.colours),
                      .page_footer = joined(page_footer, state.colours),
                      .last_footer = joined(last_footer, state.colours)};
  screen.fields.page_top_text = config.page_top_text;
  screen.fields.page_end_text = config.page_end_text;
  screen.fields.bbs_name = config.bbs_name;
  screen.fields.indent.assign(layout::banner_indent(config.bbs_name.size()), ' ');

  std::string rank_line;
  std::uint64_t rank_number = 0;
  std::uint64_t rows_on_page = 0;
  write_page_header(screen, clock);
  while (!sorted_lines.at_end()) {
    sorted_lines.read_line(rank_line);
    set_row_fields(screen.fields, ++rank_number, rank_line);
    write_lines(screen, screen.row);
    // A page is closed only when it holds exactly entries_per_page rows.
    if (config.entries_per_page == static_cast<double>(++rows_on_page)) {
      write_lines(screen, screen.page_footer);
      write_page_header(screen, clock);
      rows_on_page = 0;
    }
  }
  write_lines(screen, screen.last_footer);
  sorted_lines.close();
  screen.file.commit();
}

}  // namespace cst

// The display screen: a page header, then one table row per rank line until the page
// holds entries_per_page rows, the page footer and the next header, and so on; the end
// of RANK2.DAT closes the last page with the last footer. Every line is a table of
// pieces: fixed text, a colour slot's text, a run of one character, or a field.

#include "ranker/display_screen.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <variant>

#include "common/number.h"
#include "common/text.h"
#include "common/text_file_writer.h"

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
  std::string title;
  std::string title_fill;
};
using Field = std::string Fields::*;

// `count` copies of one character.
struct Run {
  char character;
  std::size_t count;
};

using Piece = std::variant<std::string_view, Slot, Run, Field>;
using Line = std::span<const Piece>;

// Code page 437 single-line box drawing.
constexpr std::string_view bar = "\xB3";
constexpr std::string_view right_tee = "\xB4";
constexpr std::string_view top_right = "\xBF";
constexpr std::string_view bottom_left = "\xC0";
constexpr std::string_view bottom_tee = "\xC1";
constexpr std::string_view top_tee = "\xC2";
constexpr std::string_view left_tee = "\xC3";
constexpr std::string_view cross = "\xC5";
constexpr std::string_view bottom_right = "\xD9";
constexpr std::string_view top_left = "\xDA";
constexpr char horizontal = '\xC4';

constexpr Run blanks(std::size_t count) { return {' ', count}; }
constexpr Run rule(std::size_t count) { return {horizontal, count}; }

// The inner widths of the table's four columns.
constexpr std::size_t rank_width = 8;
constexpr std::size_t name_width = 27;
constexpr std::size_t points_width = 8;
constexpr std::size_t title_width = 28;

// Codes that do not come from the scheme.
constexpr std::string_view bright_white = "@X0F";
constexpr std::string_view dark_grey = "@X08";

constexpr std::string_view presents = " presents";
constexpr std::string_view product = " CALLERSTANDINGS";
constexpr std::string_view credit = "MorCallerStandings v2.0 - Morvane Software 1993";
// The banner is centred over this width.
constexpr double banner_width = 74;

// The fields of a rank line, by 0-based position.
constexpr std::size_t name_length = 25;
constexpr std::size_t points_start = 25;
constexpr std::size_t points_length = 6;
constexpr std::size_t title_start = 31;
// The width of the rank number and of the points in their cells.
constexpr std::size_t number_width = 6;

// Each line is its pieces in order; in the table lines a source line holds one cell.
constexpr Piece top_line[] = {bright_white, &Fields::page_top_text};
constexpr Piece banner_line[] = {
    &Fields::indent, banner_name, &Fields::bbs_name,
    banner_presents, presents,
    banner_product, product};
constexpr Piece update_line[] = {
    blanks(20), update_last, "last ",
    update_word, "update ",
    update_date, &Fields::date,
    update_at, " at ",
    update_time, &Fields::time};
constexpr Piece frame_top_line[] = {
    frame, top_left, rule(rank_width),
    top_tee, rule(name_width),
    top_tee, rule(points_width),
    top_tee, rule(title_width),
    top_right};
constexpr Piece heading_line[] = {
    bar, head_rank, "  Rank  ", frame,
    bar, head_name, " Name", blanks(22), frame,
    bar, head_points, " Points ", frame,
    bar, head_title, " Rank Title", blanks(17), frame,
    bar};
constexpr Piece heading_separator_line[] = {
    left_tee, rule(rank_width),
    cross, rule(name_width),
    cross, rule(points_width),
    cross, rule(title_width),
    right_tee};
constexpr Piece row_line[] = {
    bar, row_rank, &Fields::rank, blanks(2), frame,
    bar, blanks(1), row_name, &Fields::name, blanks(1), frame,
    bar, blanks(1), row_points, &Fields::points, blanks(1), frame,
    bar, row_title, &Fields::title, &Fields::title_fill, frame,
    bar};
constexpr Piece frame_bottom_line[] = {
    bottom_left, rule(rank_width),
    bottom_tee, rule(name_width),
    bottom_tee, rule(points_width),
    bottom_tee, rule(title_width),
    bottom_right};
constexpr Piece page_credit_line[] = {blanks(10), dark_grey, credit};
constexpr Piece last_credit_line[] = {blanks(14), dark_grey, credit};
constexpr Piece page_end_line[] = {&Fields::page_end_text};
constexpr Piece last_end_line[] = {bright_white, &Fields::page_end_text};

constexpr Line page_header[] = {top_line,       banner_line,  update_line,
                                frame_top_line, heading_line, heading_separator_line};
constexpr Line table_row[] = {row_line};
constexpr Line page_footer[] = {frame_bottom_line, page_credit_line, page_end_line};
constexpr Line last_footer[] = {frame_bottom_line, last_credit_line, last_end_line};

struct Screen {
  TextFileWriter file;
  const BySlot<std::string>& colours;
  Fields fields;
  std::string line;
};

void append_piece(Screen& screen, const Piece& piece) {
  if (const auto* text = std::get_if<std::string_view>(&piece)) {
    screen.line += *text;
  } else if (const auto* slot = std::get_if<Slot>(&piece)) {
    screen.line += screen.colours[*slot];
  } else if (const auto* run = std::get_if<Run>(&piece)) {
    screen.line.append(run->count, run->character);
  } else {
    screen.line += screen.fields.*std::get<Field>(piece);
  }
}

void write_lines(Screen& screen, std::span<const Line> lines) {
  for (const Line line : lines) {
    screen.line.clear();
    for (const Piece& piece : line) append_piece(screen, piece);
    screen.file.write_line(screen.line);
  }
}

// Centred over the banner width, a half going to the even neighbour; a name too long
// for it gets no indent.
std::string banner_indent(std::string_view bbs_name) {
  const double banner = static_cast<double>(bbs_name.size() + presents.size() + product.size());
  const double indent = round_half_even((banner_width - banner) / 2);
  return std::string(indent > 0 ? static_cast<std::size_t>(indent) : 0, ' ');
}

void write_page_header(Screen& screen, const Clock& clock) {
  DateTime now = clock();
  screen.fields.date = std::move(now.date);
  screen.fields.time = std::move(now.time);
  write_lines(screen, page_header);
}

// What the line holds of a field; a line cut short gives less, or nothing.
std::string_view part(std::string_view line, std::size_t start,
                      std::size_t length = std::string_view::npos) {
  return line.substr(std::min(start, line.size()), length);
}

// A line cut short (RANK2.DAT edited by hand) keeps the row's layout: its name is filled
// with blanks, missing points count as 0 and a missing title leaves the cell blank.
void set_row_fields(Fields& fields, std::uint64_t rank_number, std::string_view rank_line) {
  fields.rank = pad_left(std::to_string(rank_number), number_width);
  fields.name = pad_right(part(rank_line, 0, name_length), name_length);
  const double points = number_value(part(rank_line, points_start, points_length));
  fields.points = pad_left(double_decimal_form(points), number_width);
  fields.title = part(rank_line, title_start);
  fields.title_fill.assign(title_width - std::min(fields.title.size(), title_width), ' ');
}

}  // namespace

void write_display_screen(const RunState& state, LineReader& sorted_lines, const Clock& clock) {
  const Config& config = state.config;
  Screen screen{TextFileWriter(config.screen_path + ".BBS"), state.colours, {}, {}};
  screen.fields.page_top_text = config.page_top_text;
  screen.fields.page_end_text = config.page_end_text;
  screen.fields.bbs_name = config.bbs_name;
  screen.fields.indent = banner_indent(config.bbs_name);

  std::string rank_line;
  std::uint64_t rank_number = 0;
  std::uint64_t rows_on_page = 0;
  write_page_header(screen, clock);
  while (!sorted_lines.at_end()) {
    sorted_lines.read_line(rank_line);
    set_row_fields(screen.fields, ++rank_number, rank_line);
    write_lines(screen, table_row);
    // A page is closed only when it holds exactly entries_per_page rows.
    if (number_value(config.entries_per_page) == static_cast<double>(++rows_on_page)) {
      write_lines(screen, page_footer);
      write_page_header(screen, clock);
      rows_on_page = 0;
    }
  }
  write_lines(screen, last_footer);
  sorted_lines.close();
  screen.file.commit();
}

}  // namespace cst

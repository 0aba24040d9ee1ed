// The display screen: a page header, then one table row per rank line until the page
// holds entries_per_page rows, the page footer and the next header, and so on; the end
// of RANK2.DAT closes the last page with the last footer. The lines' pieces are the
// screen layout's.

#include "ranker/display_screen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "common/board/colour_codes.h"
#include "common/board/scheme.h"
#include "common/board/screen_layout.h"
#include "common/text/number.h"
#include "common/text/text.h"
#include "common/text/text_file_writer.h"
#include "ranker/rank_line.h"

namespace cst {
namespace {

// The variable texts of the page and of the row being written, by field.
struct Fields {
  std::array<std::string, layout::field_count> texts;
  std::optional<std::string> points_read;  // the rank line's points text that `points` shows
  std::string& operator[](layout::Field field) { return texts[static_cast<std::size_t>(field)]; }
};

using layout::Field;
using layout::LinePieces;
using layout::Piece;
using layout::number_width;
using layout::title_width;

// A row shows the rank line's whole name field.
static_assert(rank_name_width == layout::name_width);

// A line with its fixed pieces joined, once the colours are known: each stretch of fixed
// text and the text of the field after it (none after the last).
struct Stretch {
  std::string text;
  const std::string* field = nullptr;
};
using JoinedLine = std::vector<Stretch>;
using JoinedLines = std::vector<JoinedLine>;

void append_fixed_piece(std::string& text, const Piece& piece, const BySlot<std::string>& colours) {
  if (layout::append_fixed_text(text, piece)) return;
  if (const auto* slot = std::get_if<Slot>(&piece)) {
    text += colours[*slot];
  } else {
    text += foreground_codes[std::get<layout::FixedColour>(piece).foreground];
  }
}

JoinedLines joined(std::span<const LinePieces> lines, const BySlot<std::string>& colours, Fields& fields) {
  JoinedLines joined_lines;
  for (const LinePieces pieces : lines) {
    JoinedLine& line = joined_lines.emplace_back(1);
    for (const Piece& piece : pieces) {
      if (const auto* field = std::get_if<Field>(&piece)) {
        line.back().field = &fields[*field];
        line.emplace_back();
      } else {
        append_fixed_piece(line.back().text, piece, colours);
      }
    }
  }
  return joined_lines;
}

// The joined lines point into `fields`.
struct ScreenWriter {
  TextFileWriter file;
  Fields& fields;
  JoinedLines header;
  JoinedLines row;
  JoinedLines page_footer;
  JoinedLines last_footer;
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
      size += stretch.text.size() + (stretch.field ? stretch.field->size() : 0);
    screen.line.resize(size);
    char* out = screen.line.data();
    for (const Stretch& stretch : line) {
      out = copy_text(stretch.text, out);
      if (stretch.field) out = copy_text(*stretch.field, out);
    }
    screen.file.write_line(screen.line);
  }
}

void write_page_header(ScreenWriter& screen, const DateTimeClock& clock) {
  DateTime now = clock();
  screen.fields[Field::date] = std::move(now.date);
  screen.fields[Field::time] = std::move(now.time);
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
  fields[Field::rank].assign(layout::blanks_to_fill(number_width, rank.size()), ' ').append(rank);
  fields[Field::name].assign(line.name).resize(rank_name_width, ' ');
  // The lines come sorted by their points, so most have the points of the line before.
  if (fields.points_read != line.points) {
    fields.points_read = line.points;
    fields[Field::points] = pad_left(double_decimal_form(number_value(line.points)), number_width);
  }
  fields[Field::title] = line.separator_and_title;
  fields[Field::title_fill].assign(layout::blanks_to_fill(title_width, line.separator_and_title.size()), ' ');
}

}  // namespace

void write_display_screen(const RunState& state, LineReader& sorted_lines, const DateTimeClock& clock) {
  const Config& config = state.config;
  Fields fields;
  ScreenWriter screen{.file = TextFileWriter(state.files.screen),
                      .fields = fields,
                      .header = joined(layout::page_header, state.colours, fields),
                      .row = joined(layout::table_row, state.colours, fields),
                      .page_footer = joined(layout::page_footer, state.colours, fields),
                      .last_footer = joined(layout::last_footer, state.colours, fields)};
  screen.fields[Field::page_top_text] = config.page_top_text;
  screen.fields[Field::page_end_text] = config.page_end_text;
  screen.fields[Field::bbs_name] = config.bbs_name;
  screen.fields[Field::banner_indent].assign(layout::banner_indent(config.bbs_name.size()), ' ');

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

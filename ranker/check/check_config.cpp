// The check of MORCST.CFG: a file a run cannot read through, number lines that do not
// say the number a run takes from them, a flag that looks like Y but is not, levels
// beyond 16 bits, an empty or disordered title table, a screen_path that gets an odd
// name, and UTF-8 in the texts the callers see.

#include <optional>

#include "common/system/failure.h"
#include "common/text/number.h"
#include "common/text/text.h"
#include "ranker/check/check_state.h"
#include "ranker/config.h"
#include "ranker/utf8_text.h"

namespace cst {

namespace {

const std::string file = config_file_name;

const LineInfo& line_info(std::size_t index) {
  if (index < config_line_count) return config_line_table[index];
  return title_row_table[(index - config_line_count) % title_row_lines];
}

std::size_t title_row_of(std::size_t index) { return (index - config_line_count) / title_row_lines + 1; }

// "MORCST.CFG line 14 (top_user_level)", "MORCST.CFG line 19 (threshold of title row 2)".
std::string line_label(std::size_t index) {
  std::string label = file + " line " + std::to_string(index + 1) + " (" + std::string(line_info(index).name);
  if (index >= config_line_count) label += " of title row " + std::to_string(title_row_of(index));
  return label + ")";
}

// The value a run gives the line, or nothing when converting it fails (the finding
// has then been added).
std::optional<double> value_of(CheckState& state, std::size_t index, std::string_view text) {
  try {
    return line_info(index).kind == LineKind::level ? level_value(text) : number_value(text);
  } catch (const Failure& failure) {
    state.add(line_label(index) + ": " + in_quotes(text) +
              " is too large a number; a run stops there with \"" + failure.message() + "\"");
    return std::nullopt;
  }
}

void check_number_line(CheckState& state, const std::vector<std::string>& lines, std::size_t index) {
  const std::string& text = lines[index];
  const bool top_user_level = index == top_user_level_line;
  if (top_user_level && promotion_off(text)) return;
  const auto value = value_of(state, index, text);
  if (!value) return;
  const std::string label = line_label(index) + ": " + in_quotes(text);
  if (!reads_in_full(text)) {
    state.add(label + " is not a number; a run takes it as " + bare_double_decimal_form(*value));
  } else if (line_info(index).kind == LineKind::level && !fits_16_bit(*value)) {
    state.add(label +
              " does not fit a user record's level (-32768 to 32767); a run that gives it stops "
              "there with \"Overflow\"");
  } else if (top_user_level && *value == 0 && flag_on(lines[update_levels_line])) {
    state.add(label +
              " is not the text \"0\" that switches the promotion off; a run gives the top user level 0");
  }
}

// "Yes" or " Y" mean yes to the sysop; a run takes only the one letter.
void check_flag_line(CheckState& state, std::string_view text, std::size_t index) {
  const std::string_view trimmed = trim_blanks(text);
  if (!flag_on(text) && !trimmed.empty() && upper_letter(trimmed.front()) == 'Y') {
    state.add(line_label(index) + ": " + in_quotes(text) +
              " is not the one letter Y; a run writes no levels and promotes nobody");
  }
}

// A screen_path that names no file before the .BBS that a run appends, or that has its
// .BBS already, gets a display screen of a name the board does not look for.
void check_screen_path(CheckState& state, std::string_view path) {
  const std::string label = line_label(screen_path_line) + ": " + in_quotes(path);
  const std::string extension(screen_extension);
  const std::string written = std::string(path) + extension;
  if (path.empty() || path.back() == '/' || path.back() == '\\') {
    state.add(label + (path.empty() ? " is empty" : " ends in a directory separator") +
              "; a run writes the display screen as " + written + ", a file named only " + extension +
              " (hidden on Linux)");
  } else if (path.size() >= extension.size() &&
             same_name_ignoring_case(path.substr(path.size() - extension.size()), extension)) {
    state.add(label + " ends in " + extension + " already; a run appends another and writes " + written);
  }
}

// The board shows code page 437: an editor's UTF-8 reaches the callers as other letters.
void check_shown_text(CheckState& state, std::string_view text, std::size_t index) {
  if (!is_utf8_text(text)) return;
  state.add(line_label(index) + ": " + in_quotes(text) +
            " is UTF-8 text, but the board shows code page 437, so the callers see it as it stands here; "
            "iconv -f UTF-8 -t CP437 converts the file");
}

// The lines before a title row cut short.
std::size_t whole_rows_end(const std::vector<std::string>& lines) {
  if (lines.size() <= config_line_count) return lines.size();
  return lines.size() - (lines.size() - config_line_count) % title_row_lines;
}

// The lines of a title row cut short are left to the finding of where reading stopped.
void check_lines(CheckState& state, const std::vector<std::string>& lines) {
  for (std::size_t index = 0; index < whole_rows_end(lines); ++index) {
    switch (line_info(index).kind) {
      case LineKind::number:
      case LineKind::level:
        check_number_line(state, lines, index);
        break;
      case LineKind::flag:
        check_flag_line(state, lines[index], index);
        break;
      case LineKind::shown_text:
        check_shown_text(state, lines[index], index);
        break;
      case LineKind::text:
        if (index == screen_path_line) check_screen_path(state, lines[index]);
        break;
    }
  }
}

// Where reading stopped, and why a run stops there too.
void report_unread(CheckState& state, const std::vector<std::string>& lines, const Failure& failure) {
  if (failure.message() != message::input_past_end) {
    const std::string where = lines.empty() ? file : file + " line " + std::to_string(lines.size() + 1);
    state.add(where + ": " + failure.message() + "; a run stops there");
    return;
  }
  std::string finding = line_label(lines.size()) + ": the file ends before this line";
  const std::size_t row_start = whole_rows_end(lines);
  if (row_start < lines.size() && trim_blanks(lines[row_start]).empty()) {
    finding += " (an empty line after the last title row starts a row of its own)";
  }
  state.add(finding + "; a run stops there with \"" + failure.message() + "\"");
}

// A table cut short has been reported already, empty or not.
void check_title_table(CheckState& state, const Config& config, bool read_through) {
  const std::vector<TitleRow>& rows = config.titles;
  if (rows.empty() && read_through) {
    state.add(file + " line " + std::to_string(config_line_count + 1) +
              ": no title rows follow the 15 config lines; a run gives every ranked user the default title " +
              in_quotes(config.default_title));
  }
  for (std::size_t row = 1; row < rows.size(); ++row) {
    if (rows[row].threshold > rows[row - 1].threshold) continue;
    const std::size_t index = config_line_count + row * title_row_lines;
    state.add(line_label(index) + ": " + bare_double_decimal_form(rows[row].threshold) +
              " is not above the " + bare_double_decimal_form(rows[row - 1].threshold) + " of row " +
              std::to_string(row) + "; the lookup searches from the last row, so row " + std::to_string(row) +
              " (" + in_quotes(rows[row - 1].title) + ") is never given");
  }
}

}  // namespace

void check_config(CheckState& state, const ReadLines& config_file) {
  const std::vector<std::string>& lines = config_file.lines;
  check_lines(state, lines);
  if (config_file.failure) report_unread(state, lines, *config_file.failure);
  if (lines.size() < config_line_count) return;
  try {
    state.config = config_of(lines);
  } catch (const Failure&) {
    return;  // a number too large, named above; the rest needs the configuration
  }
  check_title_table(state, *state.config, !config_file.failure);
}

}  // namespace cst

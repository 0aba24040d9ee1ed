#include "common/board/colour_codes.h"

#include <cstddef>
#include <optional>

#include "common/board/dos_colours.h"

namespace cst {

namespace {

// The first byte at or after `at` where a run of text may end, or the size.
std::size_t next_break(std::string_view bytes, std::size_t at) {
  while (at < bytes.size() && bytes[at] != '@' && bytes[at] != '\r' && bytes[at] != '\n') ++at;
  return at;
}

std::optional<int> hex_digit(char c) {
  const char upper = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
  const std::size_t digit = hex_digits.find(upper);
  if (digit == std::string_view::npos) return std::nullopt;
  return static_cast<int>(digit);
}

// The colour of the code that starts `text`, if a whole one does.
std::optional<Colour> colour_code_at(std::string_view text) {
  if (text.size() < colour_code_length || !text.starts_with(colour_code_start)) return std::nullopt;
  const auto background = hex_digit(text[2]);
  const auto foreground = hex_digit(text[3]);
  if (!background || !foreground) return std::nullopt;
  return Colour{*foreground, *background % 8, *background >= 8};
}

// The length of the line end that starts `text`, 0 when none does.
std::size_t line_end_at(std::string_view text) {
  if (text.starts_with("\r\n")) return 2;
  return text.starts_with('\r') || text.starts_with('\n') ? 1 : 0;
}

// Whether `text`, the last bytes of a piece, may be the start of a code or of CR LF
// that the next piece completes.
bool may_continue(std::string_view text) {
  if (text == "\r") return true;
  if (text.size() >= colour_code_length || !colour_code_start.starts_with(text.substr(0, 2))) return false;
  return text.size() < 3 || hex_digit(text[2]);
}

}  // namespace

// Only the exact texts of the numbers are colour numbers; every other entry stands for
// itself.
std::string colour_code(std::string_view entry) {
  for (int colour = blue; colour <= bright_white; ++colour) {
    if (entry == std::to_string(colour))
      return std::string(foreground_codes[static_cast<std::size_t>(colour)]);
  }
  return std::string(entry);
}

void ColourCodeReader::feed(std::string_view bytes) {
  pending_ += bytes;
  read(Reading::more_to_come);
}

void ColourCodeReader::finish() {
  read(Reading::at_end);
  renderer_.finish();
}

void ColourCodeReader::read(Reading reading) {
  const std::string_view bytes = pending_;
  std::size_t run_start = 0;
  std::size_t at = 0;
  auto end_run = [&] {
    if (at > run_start) renderer_.text(bytes.substr(run_start, at - run_start), colour_);
  };
  while ((at = next_break(bytes, at)) < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    if (reading == Reading::more_to_come && may_continue(rest)) break;
    if (const auto colour = colour_code_at(rest)) {
      end_run();
      colour_ = *colour;
      at += colour_code_length;
      run_start = at;
    } else if (const std::size_t length = line_end_at(rest)) {
      end_run();
      renderer_.line_end();
      at += length;
      run_start = at;
    } else {
      ++at;  // an "@" that starts no code
    }
  }
  end_run();
  pending_.erase(0, at);
}

}  // namespace cst

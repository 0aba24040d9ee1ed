/*
 * Helpers that build a new string, edit one in place or, when trimming, return a view that holds
 * only while the caller's text lives.
 */
#include "common/text/text.h"

#include <algorithm>

namespace cst {

std::string upper_case(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), upper_letter);
  return upper;
}

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  // Given both ends, std::equal finds names of different length unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return upper_letter(x) == upper_letter(y); });
}

void blank_control_bytes(std::string& text) {
  for (char& byte : text) {
    if (is_control_byte(byte)) byte = ' ';
  }
}

std::string_view trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Text of blanks alone ends here, since substr(npos) would throw.
  if (first == std::string_view::npos) return {};
  return trim_trailing_blanks(text.substr(first));
}

std::string_view trim_trailing_blanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  // "AB  " has its last non-blank at 1, so 2 bytes stay.
  return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string pad_right(std::string_view text, std::size_t width) {
  std::string padded(text);
  // Without the max, resize() would cut a longer text.
  padded.resize(std::max(width, text.size()), ' ');
  return padded;
}

std::size_t count_of(std::string_view text, char byte) {
  std::size_t count = 0;
  for (std::size_t at = text.find(byte); at != std::string_view::npos; at = text.find(byte, at + 1)) ++count;
  return count;
}

std::string pad_left(std::string_view text, std::size_t width) {
  // The sizes are unsigned: 3 - 5 would wrap to a huge count.
  std::string padded(width > text.size() ? width - text.size() : 0, ' ');
  padded += text;
  return padded;
}

}  // namespace cst

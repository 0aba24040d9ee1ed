#include "shell/sort.h"

#include <algorithm>
#include <charconv>

#include "common/text.h"
#include "shell/streams.h"

namespace cst {

std::optional<SortSwitches> parse_sort_switches(const std::vector<std::string>& arguments) {
  SortSwitches switches;
  for (const std::string& argument : arguments) {
    std::string word = upper_case(argument);
    if (word == "/R") {
      switches.reverse = true;
      continue;
    }
    if (!word.starts_with("/+")) return std::nullopt;
    const char* first = word.data() + 2;
    const char* last = word.data() + word.size();
    auto [end, error] = std::from_chars(first, last, switches.column);
    if (first == last || error != std::errc() || end != last || switches.column == 0)
      return std::nullopt;
  }
  return switches;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  text = text.substr(0, text.find('\x1a'));
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void sort_lines(std::vector<std::string_view>& lines, const SortSwitches& switches) {
  std::size_t skip = switches.column - 1;
  // string_view compares through char_traits<char>, which orders bytes as unsigned.
  auto key = [skip](std::string_view line) {
    return skip < line.size() ? line.substr(skip) : std::string_view();
  };
  if (switches.reverse)
    std::stable_sort(lines.begin(), lines.end(),
                     [&](std::string_view a, std::string_view b) { return key(b) < key(a); });
  else
    std::stable_sort(lines.begin(), lines.end(),
                     [&](std::string_view a, std::string_view b) { return key(a) < key(b); });
}

void run_sort(const SortSwitches& switches) {
  std::string text = read_all(standard_input, "reading the input of SORT");
  std::vector<std::string_view> lines = split_lines(text);
  sort_lines(lines, switches);
  OutputBuffer output(standard_output, "writing the output of SORT");
  for (std::string_view line : lines) {
    output.append(line);
    output.append("\r\n");
  }
  output.flush();
}

}  // namespace cst

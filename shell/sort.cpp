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

std::vector<Line> split_lines(std::string& bytes) {
  bytes.resize(std::min(bytes.find('\x1a'), bytes.size()));
  if (bytes.find('\0') != std::string::npos) std::erase(bytes, '\0');
  const std::string_view text = bytes;
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back({text.substr(start, i - start)});
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back({text.substr(start)});
  return lines;
}

namespace {

constexpr std::size_t head_size = sizeof(std::uint64_t);
// How many lines ahead the ones to be read are asked for, as they lie all over the buffer.
constexpr std::size_t prefetch_distance = 16;

std::string_view key_of(std::string_view line, std::size_t skip) {
  return skip < line.size() ? line.substr(skip) : std::string_view();
}

// The first bytes of the key, big-endian and filled with zeros, so that numbers order
// as the bytes do.
std::uint64_t head_of(std::string_view key) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < head_size; ++i)
    head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return head;
}

// For lines of equal heads: equal heads mean equal first bytes, the zeros of a short
// key matching the longer key's bytes, so a key of at most eight bytes is a prefix of
// the other.
bool rest_less(const Line& a, const Line& b, std::size_t skip) {
  std::string_view key_a = key_of(a.text, skip);
  std::string_view key_b = key_of(b.text, skip);
  if (std::min(key_a.size(), key_b.size()) <= head_size) return key_a.size() < key_b.size();
  // string_view compares through char_traits<char>, which orders bytes as unsigned.
  return key_a.substr(head_size) < key_b.substr(head_size);
}

template <typename Less>
void stable_sort_by(std::vector<Line>::iterator first, std::vector<Line>::iterator last, bool reverse,
                    Less less) {
  if (reverse)
    std::stable_sort(first, last, [&less](const Line& a, const Line& b) { return less(b, a); });
  else
    std::stable_sort(first, last, less);
}

}  // namespace

// First by the heads alone, which reads no line; then each run of equal heads by the
// rest of its keys, whose lines are then few and near in the cache.
void sort_lines(std::vector<Line>& lines, const SortSwitches& switches) {
  std::size_t skip = switches.column - 1;
  for (Line& line : lines) line.key_head = head_of(key_of(line.text, skip));
  stable_sort_by(lines.begin(), lines.end(), switches.reverse,
                 [](const Line& a, const Line& b) { return a.key_head < b.key_head; });
  std::size_t ahead = 0;
  for (auto first = lines.begin(); first != lines.end();) {
    auto last = std::find_if(first, lines.end(),
                             [first](const Line& line) { return line.key_head != first->key_head; });
    auto wanted = static_cast<std::size_t>(last - lines.begin()) + prefetch_distance;
    for (; ahead < std::min(wanted, lines.size()); ++ahead)
      __builtin_prefetch(key_of(lines[ahead].text, skip).data());
    if (last - first > 1)
      stable_sort_by(first, last, switches.reverse,
                     [skip](const Line& a, const Line& b) { return rest_less(a, b, skip); });
    first = last;
  }
}

void run_sort(const SortSwitches& switches, CommandOutput& output) {
  std::string text = read_all(standard_input, "reading the input of SORT");
  std::vector<Line> lines = split_lines(text);
  sort_lines(lines, switches);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + prefetch_distance < lines.size()) __builtin_prefetch(lines[i + prefetch_distance].text.data());
    output.write_line(lines[i].text);
  }
}

}  // namespace cst

#include "shell/sort.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <system_error>
#include <thread>

#include "common/text/line_splitter.h"
#include "common/text/text.h"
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
  bytes.resize(before_end_mark(bytes).size());
  LineSplitter splitter;
  splitter.start_piece(bytes);
  std::vector<Line> lines;
  // One line for each LF, so that the lines of the usual text are never moved.
  lines.reserve(count_of(bytes, '\n') + 1);
  // The line so far, in place: a stretch after a NUL moves up to the one before it.
  char* line = nullptr;
  std::size_t size = 0;
  while (!splitter.piece_used_up()) {
    const auto [stretch, stop] = splitter.next_stretch();
    if (!line) {
      line = bytes.data() + (stretch.data() - bytes.data());
    } else if (!stretch.empty()) {
      std::memmove(line + size, stretch.data(), stretch.size());
    }
    size += stretch.size();
    if (stop != LineSplitter::Stop::line_end) continue;
    lines.push_back({std::string_view(line, size)});
    line = nullptr;
    size = 0;
  }
  if (splitter.in_line()) lines.push_back({std::string_view(line, size)});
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

// The order of whole keys: by the heads, and by the rest for equal heads.
bool key_less(const Line& a, const Line& b, std::size_t skip) {
  return a.key_head != b.key_head ? a.key_head < b.key_head : rest_less(a, b, skip);
}

// `less`, or its reverse, which still takes lines of equal keys in input order.
template <typename Less>
auto ordered_by(bool reverse, Less less) {
  return [reverse, less](const Line& a, const Line& b) { return reverse ? less(b, a) : less(a, b); };
}

using Lines = std::span<Line>;

// First by the heads alone, which reads no line; then each run of equal heads by the
// rest of its keys, whose lines are then few and near in the cache.
void sort_part(Lines lines, const SortSwitches& switches) {
  const std::size_t skip = switches.column - 1;
  for (Line& line : lines) line.key_head = head_of(key_of(line.text, skip));
  const auto by_head = [](const Line& a, const Line& b) { return a.key_head < b.key_head; };
  std::stable_sort(lines.begin(), lines.end(), ordered_by(switches.reverse, by_head));
  std::size_t ahead = 0;
  for (auto first = lines.begin(); first != lines.end();) {
    auto last = std::find_if(first, lines.end(),
                             [first](const Line& line) { return line.key_head != first->key_head; });
    auto wanted = static_cast<std::size_t>(last - lines.begin()) + prefetch_distance;
    for (; ahead < std::min(wanted, lines.size()); ++ahead)
      __builtin_prefetch(key_of(lines[ahead].text, skip).data());
    if (last - first > 1)
      std::stable_sort(first, last, ordered_by(switches.reverse, [skip](const Line& a, const Line& b) {
                         return rest_less(a, b, skip);
                       }));
    first = last;
  }
}

// Parts of at least this many lines are sorted side by side, on up to max_parts threads.
constexpr std::size_t min_part_lines = 32 * 1024;
constexpr std::size_t max_parts = 4;

std::size_t part_count(std::size_t lines) {
  const std::size_t threads = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  return std::clamp<std::size_t>(lines / min_part_lines, 1, std::min(threads, max_parts));
}

}  // namespace

// The parts of the input, in input order, sorted side by side (the first by the caller),
// then merged two by two: a merge takes the line of the earlier part first when the keys are equal,
// so the whole stays stable.
void sort_lines(std::vector<Line>& lines, const SortSwitches& switches) {
  const std::size_t parts = part_count(lines.size());
  std::vector<std::size_t> bounds;
  for (std::size_t part = 0; part <= parts; ++part) bounds.push_back(lines.size() * part / parts);
  {
    std::vector<std::jthread> sorters;
    const auto sort_one = [&](std::size_t part) {
      sort_part(Lines(lines).subspan(bounds[part], bounds[part + 1] - bounds[part]), switches);
    };
    for (std::size_t part = 1; part < parts; ++part) {
      try {
        sorters.emplace_back(sort_one, part);
      } catch (const std::system_error&) {
        sort_one(part);  // the system gives no more threads
      }
    }
    sort_one(0);
  }
  const std::size_t skip = switches.column - 1;
  const auto by_key = [skip](const Line& a, const Line& b) { return key_less(a, b, skip); };
  const auto at = [&lines, &bounds](std::size_t part) {
    return lines.begin() + static_cast<std::ptrdiff_t>(bounds[part]);
  };
  for (std::size_t width = 1; width < parts; width *= 2) {
    for (std::size_t part = 0; part + width < parts; part += 2 * width)
      std::inplace_merge(at(part), at(part + width), at(std::min(part + 2 * width, parts)),
                         ordered_by(switches.reverse, by_key));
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

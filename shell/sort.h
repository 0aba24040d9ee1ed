#pragma once
// The SORT filter: orders the lines of its input by their text from a column on, and
// writes them with CR LF line ends.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/streams.h"

namespace cst {

struct SortSwitches {
  bool reverse = false;    // /R
  std::size_t column = 1;  // /+n, counted from 1
};

// /R and /+n (n from 1), in either case and any order; nothing for any other word.
std::optional<SortSwitches> parse_sort_switches(const std::vector<std::string>& arguments);

// One line of the input, a view into the one input buffer. The first eight bytes of
// its key, as a number, let most comparisons decide without touching the buffer.
struct Line {
  std::string_view text;
  std::uint64_t key_head = 0;  // set by sort_lines
};

// The lines of `text`, cut as every reader of lines cuts them (line_splitter.h). The
// text is cut at its Ctrl-Z and loses its NULs in place; the lines are views into it.
std::vector<Line> split_lines(std::string& text);

// A stable sort by each line's key, its bytes from the column on (empty for a shorter
// line), compared as unsigned bytes, a prefix before the longer key; /R reverses the
// comparison and keeps lines with equal keys in input order all the same.
void sort_lines(std::vector<Line>& lines, const SortSwitches& switches);

// SORT itself: standard input into `output`, the whole input in one buffer.
void run_sort(const SortSwitches& switches, CommandOutput& output);

}  // namespace cst

/*
 * Calls the steps of SORT directly: switch words become settings, text becomes lines, and lines
 * are put in order. The fixed cases stand in tables, while the last test generates its lines and
 * checks neighbouring pairs of the output instead of a written-out result. Lines are compared as
 * string views, which own no bytes, so the buffer behind them must live until the comparison is
 * done.
 */
#include "shell/sort.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

using namespace std::string_view_literals;
using Lines = std::vector<std::string_view>;

Lines texts(const std::vector<Line>& lines) {
  Lines result;
  for (const Line& line : lines) result.push_back(line.text);
  return result;
}

TEST(ParseSortSwitches, TakesReverseAndColumnInAnyOrderAndCase) {
  struct Case {
    std::vector<std::string> arguments;
    bool reverse;
    std::size_t column;
  };
  const Case cases[] = {
      {{}, false, 1},
      {{"/R", "/+26"}, true, 26},
      {{"/+3", "/r"}, true, 3},
      {{"/+1"}, false, 1},
  };
  for (const auto& c : cases) {
    auto switches = parse_sort_switches(c.arguments);
    ASSERT_TRUE(switches) << c.arguments.size();
    EXPECT_EQ(switches->reverse, c.reverse);
    EXPECT_EQ(switches->column, c.column);
  }
}

TEST(ParseSortSwitches, RefusesAnythingElse) {
  // Each bad number fails differently: "/+0" parses but columns count from 1, "/+" has no digits,
  // "/+2x" leaves a rest, an unsigned number takes no minus sign, and the last overflows.
  for (std::string word : {"/+0", "/+", "/+2x", "/+-1", "/X", "FILE", "/+99999999999999999999999"})
    EXPECT_FALSE(parse_sort_switches({word})) << word;
}

TEST(SplitLines, ReadsLinesTheDosWay) {
  struct Case {
    std::string_view text;
    Lines lines;
  };
  // The literal is split after \x1a because the hex escape would otherwise take in the "c". The sv
  // suffix keeps the bytes from a NUL on, which a view made from a plain literal would drop.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\r\nb\x1a" "c\r\n", {"a", "b"}},
      {"\x1a" "a\r\n", {}},
      {"", {}},
      {"a\0b\r\n\0\r\n"sv, {"ab", ""}},
      {"a\r\n\0"sv, {"a", ""}},
      {"a\r\0\nb\0"sv, {"a", "", "b"}},
  };
  for (const auto& c : cases) {
    // A copy that can be written to, as split_lines shortens and shifts its text in place; the
    // views it returns point into this copy.
    std::string text(c.text);
    EXPECT_EQ(texts(split_lines(text)), c.lines) << c.text;
  }
}

Lines sorted(const Lines& input, SortSwitches switches) {
  std::vector<Line> lines;
  for (std::string_view text : input) lines.push_back({text});
  sort_lines(lines, switches);
  // The views outlive `lines`: they point at the bytes behind `input`.
  return texts(lines);
}

TEST(SortLines, OrdersByTheKeyFromTheColumnAndKeepsTiesInInputOrder) {
  struct Case {
    const char* what;
    Lines input;
    SortSwitches switches;
    Lines output;
  };
  // In the NUL case all four heads are equal, since short keys are filled with zeros, so the sizes
  // 2, 1, 9 and 8 decide.
  const Case cases[] = {
      {"whole line", {"b", "a", "c"}, {false, 1}, {"a", "b", "c"}},
      {"names before the column do not count",
       {"zz 000055", "aa 000658", "mm 000100"}, {true, 4}, {"aa 000658", "mm 000100", "zz 000055"}},
      {"equal keys keep input order", {"3x", "1y", "2x", "4y"}, {false, 2}, {"3x", "2x", "1y", "4y"}},
      {"equal keys keep input order reversed too", {"3x", "1y", "2x", "4y"}, {true, 2},
       {"1y", "4y", "3x", "2x"}},
      {"a prefix sorts first", {"abc", "ab", "", "a"}, {false, 1}, {"", "a", "ab", "abc"}},
      {"and last reversed", {"ab", "abc", "a"}, {true, 1}, {"abc", "ab", "a"}},
      {"lines shorter than the column have the empty key", {"xb", "c", "xa", ""}, {false, 2},
       {"c", "", "xa", "xb"}},
      {"a column beyond every line keeps the input", {"b", "a", "c"}, {true, 9}, {"b", "a", "c"}},
      {"bytes compare unsigned", {"\xe9", "z", "\x01"}, {false, 1}, {"\x01", "z", "\xe9"}},
      {"keys equal in their first eight bytes", {"12345678b", "12345678", "12345678a"}, {false, 1},
       {"12345678", "12345678a", "12345678b"}},
      {"two keys equal in their first eight bytes", {"12345678b", "12345678a"}, {false, 1},
       {"12345678a", "12345678b"}},
      {"long equal keys keep input order reversed", {"1 same long key", "3 other", "2 same long key"},
       {true, 3}, {"1 same long key", "2 same long key", "3 other"}},
      {"a NUL byte is part of the key", {"a\0"sv, "a", "a\0\0\0\0\0\0\0\0"sv, "a\0\0\0\0\0\0\0"sv},
       {false, 1}, {"a", "a\0"sv, "a\0\0\0\0\0\0\0"sv, "a\0\0\0\0\0\0\0\0"sv}},
      {"fractional points text sorts as text", {"000013 X", "0012.5 X"}, {true, 1},
       {"0012.5 X", "000013 X"}},
  };
  for (const auto& c : cases) EXPECT_EQ(sorted(c.input, c.switches), c.output) << c.what;
}

// Below 16 lines std::sort sorts by insertion and so keeps ties in order too; many lines
// of few keys, short and long, show whether the sort is stable, and many more whether
// the parts sorted side by side are merged in order.
TEST(SortLines, ManyLinesOfEqualKeysKeepTheirInputOrder) {
  const std::string_view keys[] = {"000658 Gold", "000100 Regular", "000042", "000100 Regular Caller",
                                   "000658 Gold"};
  // 1000 lines stay one part; 300000 / 32768 gives 9, cut to at most four parts, or fewer where
  // the hardware has fewer threads.
  for (const std::size_t count : {1000, 300000}) {
    std::vector<std::string> input;
    for (std::size_t n = 0; n < count; ++n) {
      const std::string_view key = keys[(n * n + 3 * n) % std::size(keys)];
      // The number has seven digits for every n here, so with the blank the key starts at column
      // 9, and comparing numbers as text gives input order.
      input.push_back(std::to_string(1000000 + n) + " " + std::string(key));
    }
    for (const bool reverse : {false, true}) {
      SCOPED_TRACE(std::to_string(count) + (reverse ? " lines, /R" : " lines, forward"));
      const Lines output = sorted(Lines(input.begin(), input.end()), {reverse, 9});
      ASSERT_EQ(output.size(), input.size());
      for (std::size_t i = 1; i < output.size(); ++i) {
        const std::string_view before = output[i - 1].substr(8);
        const std::string_view after = output[i].substr(8);
        if (before == after) {
          // Holds for /R too: equal keys leave the rising line numbers to decide.
          ASSERT_LT(output[i - 1], output[i]) << "lines of one key out of their input order";
        } else {
          ASSERT_EQ(before < after, !reverse) << before << " | " << after;
        }
      }
    }
  }
}

}  // namespace
}  // namespace cst

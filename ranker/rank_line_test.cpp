/*
 * Checks both directions of the rank line format: building a line from name, points and title, and
 * cutting a line back into views of its fields. The cases sit at the column limits, with names of
 * exactly 25 characters, longer and empty, and lines that end inside or before a field.
 */
#include "ranker/rank_line.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

TEST(RankLine, HoldsNamePointsBlankAndTitleInTheirColumns) {
  const struct {
    std::string name, points, title, expected;
  } cases[] = {
      {"Night Owl", "000055", "Newcomer", "Night Owl                000055 Newcomer"},
      {std::string(25, 'N'), "000658", "Gold ", std::string(25, 'N') + "000658 Gold "},
      {std::string(25, 'N') + "extra", "000658", "Gold", std::string(25, 'N') + "000658 Gold"},
      {"", "0000-5", "", std::string(25, ' ') + "0000-5 "},
      // Control bytes are blanks, code page 437 text above 127 stays.
      {"Cr\rLf\nEof\x1a" "Esc\x1b" "Bel\x07", "000001", "T", "Cr Lf Eof Esc Bel" + std::string(8, ' ') + "000001 T"},
      {std::string("\x01\x1f\x7f\x80\xff", 5), "000001", "T", "   \x80\xff" + std::string(20, ' ') + "000001 T"},
  };
  std::string line = "left over from the line before, longer than any of these";
  for (const auto& c : cases) {
    // The same string goes through all cases, so each also shows that nothing of a longer or
    // shorter previous line remains.
    make_rank_line(line, c.name, c.points, c.title);
    EXPECT_EQ(line, c.expected);
  }
}

TEST(RankLine, ReadsBackWhatTheLineHoldsOfEachField) {
  const std::string name_25 = "Twenty-Five Character Nam";
  const struct {
    std::string line, name, points, separator_and_title;
  } cases[] = {
      {name_25 + "000658 Gold ", name_25, "000658", " Gold "},
      {name_25 + "000658 ", name_25, "000658", " "},
      {name_25 + "000658", name_25, "000658", ""},
      {name_25 + "0006", name_25, "0006", ""},
      {"Short", "Short", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    // For "Short" the points column lies past the end; the start is clamped to 5, the line's size,
    // and gives an empty view where substr would otherwise throw.
    const RankLineFields fields = read_rank_line(c.line);
    EXPECT_EQ(fields.name, c.name) << c.line;
    EXPECT_EQ(fields.points, c.points) << c.line;
    EXPECT_EQ(fields.separator_and_title, c.separator_and_title) << c.line;
  }
}

}  // namespace
}  // namespace cst

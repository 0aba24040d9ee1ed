/*
 * Writes small MORCST.CFG files, reads them back through read_config and checks the resulting
 * fields or the failure message. The tests mostly start from sample_lines, replace entries by
 * index and join them with CR LF, so one changed line shows its effect alone. They cover text kept
 * whole, number and level conversion, where the file ends, and the two switches read from exact
 * text.
 */
#include "ranker/config.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/system/failure.h"
#include "ranker/promotion.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

// The fifteen config lines and two title rows of three, 21 in all; index k is line k + 1 of the
// file.
const std::vector<std::string> sample_lines = {
    "Harbour Gate", "(anything)", "C:\\BBS\\", "C:\\BBS\\RANKING", "[page top]", "[page end]",
    "20", "1", "2", "0", "5", "Y", "Newcomer", "90", "100",
    "100", "Regular", "20", "500", "Veteran", "30"};

// `count` may be at most 21, since the end iterator is not checked.
std::vector<std::string> first_lines(std::size_t count) {
  return {sample_lines.begin(), sample_lines.begin() + static_cast<std::ptrdiff_t>(count)};
}

Config read(const std::string& file_bytes) {
  test::write_bytes("MORCST.CFG", file_bytes);
  return read_config();
}

// Catches Failure alone; another exception type would fail the test. The closing text differs from
// the messages expected, so a read that succeeds is reported too.
std::string failure_of(const std::string& file_bytes) {
  try {
    read(file_bytes);
  } catch (const Failure& failure) {
    return failure.message();
  }
  return "(no failure)";
}

class ReadConfig : public ::testing::Test {
 protected:
  // Made anew for each test, as the framework builds a fixture object per test.
  test::BoardDirectory board;
};

TEST_F(ReadConfig, TakesTheFifteenLinesAndTheTitleRows) {
  const Config config = read(test::crlf_lines(sample_lines));
  EXPECT_EQ(config.bbs_name, "Harbour Gate");
  EXPECT_EQ(config.users_dir, "C:\\BBS\\");
  EXPECT_EQ(config.screen_path, "C:\\BBS\\RANKING");
  EXPECT_EQ(screen_file_name(config), "C:\\BBS\\RANKING.BBS");
  EXPECT_EQ(config.page_top_text, "[page top]");
  EXPECT_EQ(config.page_end_text, "[page end]");
  EXPECT_EQ(config.entries_per_page, 20);
  EXPECT_EQ(config.weights.a, 1);
  EXPECT_EQ(config.weights.b, 2);
  EXPECT_EQ(config.weights.c, 0);
  EXPECT_EQ(config.weights.d, 5);
  EXPECT_TRUE(config.update_levels);
  EXPECT_EQ(config.default_title, "Newcomer");
  // An empty optional never equals 90, so this also shows that the promotion is on.
  EXPECT_EQ(config.top_user_level, 90);
  EXPECT_EQ(config.exclusion_level, 100);
  ASSERT_EQ(config.titles.size(), 2u);
  EXPECT_EQ(config.titles[0].threshold, 100);
  EXPECT_EQ(config.titles[0].title, "Regular");
  EXPECT_EQ(config.titles[0].level, 20);
  EXPECT_EQ(config.titles[1].threshold, 500);
  EXPECT_EQ(config.titles[1].title, "Veteran");
  EXPECT_EQ(config.titles[1].level, 30);
}

TEST_F(ReadConfig, KeepsEveryTextLineWhole) {
  std::vector<std::string> lines = first_lines(15);
  lines[0] = " Harbour, \"Gate\" ";
  // This line's text is not used, but if it were cut or split, the lines after it would shift and
  // users_dir would be wrong.
  lines[1] = std::string(100000, 'x');
  lines[2] = "data\\";
  lines[12] = "Gold ";
  // The row ends its last two lines with LF alone; its third line is empty and gives level 0.
  const Config config = read(test::crlf_lines(lines) + "0\r\nRegular Joe \n\n");
  EXPECT_EQ(config.bbs_name, " Harbour, \"Gate\" ");
  EXPECT_EQ(config.users_dir, "data\\");
  EXPECT_EQ(config.default_title, "Gold ");
  ASSERT_EQ(config.titles.size(), 1u);
  EXPECT_EQ(config.titles[0].title, "Regular Joe ");
  EXPECT_EQ(config.titles[0].level, 0);
}

// Every number line goes through the lenient conversion; a level line is then brought
// to single precision and rounded down.
TEST_F(ReadConfig, ConvertsTheNumberLines) {
  // A comma ends the number but a blank inside it is skipped. For levels, 2^24 + 1 has no single
  // precision form and drops by one, and 1e39 is beyond that range and becomes infinity, while the
  // plain number lines keep both values.
  const struct {
    std::string text;
    double number;
    double level;
  } cases[] = {{"2.5", 2.5, 2},          {"1,000", 1, 1},          {"1 000", 1000, 1000},
               {"", 0, 0},               {"abc", 0, 0},            {"20.7", 20.7, 20},
               {"-1.5", -1.5, -2},       {"90.9", 90.9, 90},       {"32767.99", 32767.99, 32767},
               {"16777217", 16777217, 16777216}, {"1e10", 1e10, 1e10},
               {"1e39", 1e39, std::numeric_limits<double>::infinity()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> lines = sample_lines;
    // Entries per page, the four weights, the top user and exclusion levels, then the first row's
    // threshold and level. None of the texts is exactly "0", so top_user_level always holds a
    // value to compare.
    for (std::size_t number_line : {6, 7, 8, 9, 10, 13, 14, 15, 17}) lines[number_line] = c.text;
    const Config config = read(test::crlf_lines(lines));
    for (double weight : {config.weights.a, config.weights.b, config.weights.c, config.weights.d}) {
      EXPECT_EQ(weight, c.number);
    }
    EXPECT_EQ(config.entries_per_page, c.number);
    EXPECT_EQ(config.exclusion_level, c.number);
    EXPECT_EQ(config.titles[0].threshold, c.number);
    EXPECT_EQ(config.titles[0].level, c.level);
    EXPECT_EQ(config.top_user_level, c.level);
  }
}

TEST_F(ReadConfig, FifteenLinesGiveAnEmptyTitleTable) {
  const std::string fifteen = test::crlf_lines(first_lines(15));
  // The last line may lack its CR LF, and byte 1A ends the file whatever follows. The literal is
  // split before 500 because a hex escape would take those digits as its own.
  const std::string endings[] = {fifteen, fifteen.substr(0, fifteen.size() - 2), fifteen + "\x1A",
                                 fifteen + "\x1A" "500\r\nIgnored\r\n"};
  for (const auto& bytes : endings) {
    const Config config = read(bytes);
    EXPECT_EQ(config.exclusion_level, 100);
    EXPECT_TRUE(config.titles.empty());
  }
}

TEST_F(ReadConfig, ShortFilesAndRowsAreInputPastEnd) {
  // One config line short, no bytes at all, then rows of one and two lines. In the fifth case byte
  // 1A hides the row's third line.
  const std::string cases[] = {
      test::crlf_lines(first_lines(14)),
      "",
      test::crlf_lines(first_lines(16)),
      test::crlf_lines(first_lines(17)),
      test::crlf_lines(first_lines(17)) + "\x1A" "20\r\n",
      test::crlf_lines(sample_lines) + "\r\n",  // an empty line starts another row
  };
  for (const auto& bytes : cases) EXPECT_EQ(failure_of(bytes), "Input past end of file");
}

TEST_F(ReadConfig, AMissingFileIsFileNotFound) {
  try {
    read_config();
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), "File not found");
    // Looks for the file name only, so the rest of the place text is free to change.
    EXPECT_NE(failure.place().find("MORCST.CFG"), std::string::npos) << failure.place();
  }
}

TEST_F(ReadConfig, LevelsAreUpdatedOnlyForOneLetterYAndTheTextZeroSwitchesThePromotionOff) {
  // "", "00" and " 0" leave the promotion on although each converts to zero: the text is compared,
  // not the number.
  const struct {
    std::string update_levels, top_user_level;
    bool updated, promoted;
  } cases[] = {
      {"Y", "90", true, true},  {"y", "90", true, true},  {"Yes", "90", false, false},
      {" Y", "90", false, false}, {"", "90", false, false}, {"N", "90", false, false},
      {"Y", "0", true, false},  {"Y", "", true, true},    {"Y", "00", true, true},
      {"Y", " 0", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.update_levels + "|" + c.top_user_level);
    std::vector<std::string> lines = sample_lines;
    lines[11] = c.update_levels;
    lines[13] = c.top_user_level;
    const Config config = read(test::crlf_lines(lines));
    EXPECT_EQ(config.update_levels, c.updated);
    EXPECT_EQ(promotion_configured(config), c.promoted);
  }
}

}  // namespace
}  // namespace cst

#include "ranker/config.h"

#include <gtest/gtest.h>

#include "common/failure.h"
#include "ranker/promotion.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

const std::vector<std::string> sample_lines = {
    "Harbour Gate", "(anything)", "C:\\BBS\\", "C:\\BBS\\RANKING", "[page top]", "[page end]",
    "20", "1", "2", "0", "5", "Y", "Newcomer", "90", "100",
    "100", "Regular", "20", "500", "Veteran", "30"};

std::vector<std::string> first_lines(std::size_t count) {
  return {sample_lines.begin(), sample_lines.begin() + static_cast<std::ptrdiff_t>(count)};
}

RunState read(const std::string& file_bytes) {
  test::write_bytes("MORCST.CFG", file_bytes);
  RunState state;
  read_config(state);
  return state;
}

std::string failure_of(const std::string& file_bytes) {
  try {
    read(file_bytes);
  } catch (const Failure& failure) {
    return failure.message();
  }
  return "(no failure)";
}

TEST(ReadConfig, TakesTheFifteenLinesAndTheTitleRows) {
  test::BoardDirectory board;
  const RunState state = read(test::crlf(sample_lines));
  const Config& config = state.config;
  EXPECT_EQ(config.bbs_name, "Harbour Gate");
  EXPECT_EQ(config.config_line_2, "(anything)");
  EXPECT_EQ(config.users_dir, "C:\\BBS\\");
  EXPECT_EQ(config.screen_path, "C:\\BBS\\RANKING");
  EXPECT_EQ(config.page_top_text, "[page top]");
  EXPECT_EQ(config.page_end_text, "[page end]");
  EXPECT_EQ(config.entries_per_page, "20");
  EXPECT_EQ(config.weight_a + config.weight_b + config.weight_c + config.weight_d, "1205");
  EXPECT_EQ(config.update_levels, "Y");
  EXPECT_EQ(config.default_title, "Newcomer");
  EXPECT_EQ(config.top_user_level, "90");
  EXPECT_EQ(config.exclusion_level, "100");
  ASSERT_EQ(state.titles.size(), 2u);
  EXPECT_EQ(state.titles[0].threshold, "100");
  EXPECT_EQ(state.titles[0].title, "Regular");
  EXPECT_EQ(state.titles[0].level, "20");
  EXPECT_EQ(state.titles[1].threshold, "500");
  EXPECT_EQ(state.titles[1].title, "Veteran");
  EXPECT_EQ(state.titles[1].level, "30");
}

TEST(ReadConfig, KeepsEveryLineWhole) {
  test::BoardDirectory board;
  std::vector<std::string> lines = first_lines(15);
  lines[0] = " Harbour, \"Gate\" ";
  lines[12] = "Gold ";
  lines[1] = std::string(100000, 'x');
  const RunState state = read(test::crlf(lines) + "0\r\nRegular Joe \n\n");
  EXPECT_EQ(state.config.bbs_name, " Harbour, \"Gate\" ");
  EXPECT_EQ(state.config.default_title, "Gold ");
  EXPECT_EQ(state.config.config_line_2.size(), 100000u);
  ASSERT_EQ(state.titles.size(), 1u);
  EXPECT_EQ(state.titles[0].title, "Regular Joe ");
  EXPECT_EQ(state.titles[0].level, "");
}

TEST(ReadConfig, FifteenLinesGiveAnEmptyTitleTable) {
  test::BoardDirectory board;
  const std::string fifteen = test::crlf(first_lines(15));
  const std::string endings[] = {fifteen, fifteen.substr(0, fifteen.size() - 2), fifteen + "\x1A",
                                 fifteen + "\x1A" "500\r\nIgnored\r\n"};
  for (const auto& bytes : endings) {
    const RunState state = read(bytes);
    EXPECT_EQ(state.config.exclusion_level, "100");
    EXPECT_TRUE(state.titles.empty());
  }
}

TEST(ReadConfig, ShortFilesAndRowsAreInputPastEnd) {
  test::BoardDirectory board;
  const std::string cases[] = {
      test::crlf(first_lines(14)),
      "",
      test::crlf(first_lines(16)),
      test::crlf(first_lines(17)),
      test::crlf(first_lines(17)) + "\x1A" "20\r\n",
      test::crlf(sample_lines) + "\r\n",  // an empty line starts another row
  };
  for (const auto& bytes : cases) EXPECT_EQ(failure_of(bytes), "Input past end of file");
}

TEST(ReadConfig, AMissingFileIsFileNotFound) {
  test::BoardDirectory board;
  RunState state;
  try {
    read_config(state);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), "File not found");
    EXPECT_NE(failure.place().find("MORCST.CFG"), std::string::npos) << failure.place();
  }
}

TEST(ConfigFlags, LevelsAreUpdatedOnlyForOneLetterY) {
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
    Config config;
    config.update_levels = c.update_levels;
    config.top_user_level = c.top_user_level;
    EXPECT_EQ(levels_updated(config), c.updated) << c.update_levels;
    EXPECT_EQ(promotion_configured(config), c.promoted) << c.update_levels << "|" << c.top_user_level;
  }
}

}  // namespace
}  // namespace cst

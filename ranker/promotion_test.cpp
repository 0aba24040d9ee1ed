#include "ranker/promotion.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "common/system/failure.h"
#include "ranker/real_run.h"
#include "ranker/test_board.h"
#include "testing/faulty_file_system.h"

namespace cst {
namespace {

// "Top" and 22 blanks fill the 25 name columns, so the points start in column 26.
const std::string top_line = "Top" + std::string(22, ' ') + "000658 Gold\r\n";

// Levels are updated, and the top user gets level 90.
Config promotion_config() {
  Config config;
  config.update_levels = true;
  config.top_user_level = 90;
  return config;
}

class Promotion : public ::testing::Test {
 protected:
  test::BoardDirectory board;
  RunState state;
  RealRun real_run;

  void SetUp() override { state.config = promotion_config(); }

  // The levels of the records after promoting the first rank line's user.
  std::vector<int> levels_after(const std::vector<test::UserRecord>& users, const std::string& ranks) {
    test::write_bytes("USERS.DAT", test::user_file_bytes(users));
    test::write_bytes("RANK2.DAT", ranks);
    promote_top_user(state, real_run);
    return test::levels_of(test::read_bytes("USERS.DAT"));
  }
};

TEST_F(Promotion, GivesEveryRecordOfTheTopNameTheLevel) {
  const std::vector<test::UserRecord> users = {
      {.name = "Top", .level = 20}, {.name = "Other", .level = 20}, {.name = "Top", .level = 120},
      {.name = "top", .level = 20}, {.name = "Top ", .level = 20}, {.name = " Top", .level = 20}};
  // The record at 120 comes down to 90: the level is set, not just raised. "Other" on the second
  // rank line stays at 20.
  EXPECT_EQ(levels_after(users, top_line + "Other" + std::string(20, ' ') + "000001 X\r\n"),
            (std::vector<int>{90, 20, 90, 20, 90, 20}));
}

// The rank line of a damaged name shows its control bytes as blanks, and so does the
// comparison: a top user whose name ends in a blank or a control byte is promoted too.
TEST_F(Promotion, ComparesNamesAsTheRankLineShowsThem) {
  const std::vector<test::UserRecord> users = {
      {.name = "Bad\rName"}, {.name = "Bad\x1b" "Name"}, {.name = "Bad\x7FName  "}, {.name = "BadName"},
      {.name = "Bad\xFFName"}, {.name = "Bad Name\x07\x1A"}};
  // Byte 0xFF is no control byte and "BadName" has no blank in the middle, so these two keep level
  // 10.
  EXPECT_EQ(levels_after(users, "Bad Name" + std::string(17, ' ') + "000658 Gold\r\n"),
            (std::vector<int>{90, 90, 90, 10, 10, 90}));
}

TEST_F(Promotion, ComparesNamesCutToTwentyFiveCharacters) {
  const std::string long_name = "Bartholomew Featherstonehaugh";
  const std::vector<test::UserRecord> users = {{.name = long_name}, {.name = long_name.substr(0, 26)},
                                               {.name = long_name.substr(0, 25)}, {.name = std::string(31, 'B')}};
  // The full name has 29 characters; it and its cuts to 26 and 25 agree in all the columns the
  // rank line keeps.
  EXPECT_EQ(levels_after(users, long_name.substr(0, 25) + "000658 Gold\r\n"), (std::vector<int>{90, 90, 90, 10}));
}

TEST_F(Promotion, KeepsBlanksInFrontOfTheTopName) {
  const std::vector<test::UserRecord> users = {{.name = " Top"}, {.name = "Top"}, {.name = ""}};
  EXPECT_EQ(levels_after(users, " Top" + std::string(21, ' ') + "000658 Gold"), (std::vector<int>{90, 10, 10}));
  // A name field of blanks is still a ranked user, one with an empty name, so the record named ""
  // gets the level.
  EXPECT_EQ(levels_after(users, std::string(25, ' ') + "000658 Gold"), (std::vector<int>{10, 10, 90}));
}

TEST_F(Promotion, NobodyRankedPromotesNobody) {
  const std::vector<test::UserRecord> users = {{.name = ""}};
  EXPECT_EQ(levels_after(users, ""), std::vector<int>{10});
  // Ctrl-Z ends the text before its first line, which leaves no top user, and the empty name must
  // not match that.
  EXPECT_EQ(levels_after(users, "\x1A" "ignored"), std::vector<int>{10});
}

TEST_F(Promotion, AnOutOfRangeLevelFailsOnlyWhenItIsStored) {
  state.config.top_user_level = 40000;
  // 40000 doesn't fit a 16-bit level, but no record matches here, so nothing is stored and nothing
  // fails.
  EXPECT_EQ(levels_after({{.name = "Other"}}, top_line), std::vector<int>{10});
  try {
    levels_after({{.name = "Other"}, {.name = "Top"}}, top_line);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), "Overflow");
    EXPECT_EQ(failure.place(), "promoting user record 2");
  }
}

// The top user's record is the last, so the failed write shows only once the promotion
// waits for its writes.
TEST_F(Promotion, AFailedLevelWriteIsReported) {
  test::FaultyFileSystem faults;
  faults.fail(test::Call::write, "USERS.DAT", EIO);
  try {
    levels_after({{.name = "Other"}, {.name = "Top"}}, top_line);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Device I/O error in writing USERS.DAT");
  }
  EXPECT_EQ(test::levels_of(test::read_bytes("USERS.DAT")), (std::vector<int>{10, 10}));
}

// The board holds neither RANK2.DAT nor USERS.DAT: a look at either would fail.
TEST_F(Promotion, WithoutUpdateLevelsOrWithTheLevelSwitchedOffNothingIsRead) {
  state.config.update_levels = false;
  EXPECT_NO_THROW(promote_top_user(state, real_run));
  state.config = promotion_config();
  state.config.top_user_level.reset();
  EXPECT_NO_THROW(promote_top_user(state, real_run));
}

TEST_F(Promotion, AMissingSortedFileIsFileNotFound) {
  try {
    promote_top_user(state, real_run);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), "File not found");
  }
}

}  // namespace
}  // namespace cst

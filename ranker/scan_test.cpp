/*
 * Each test writes a real USERS.DAT into a new current directory, runs scan_users() on it and
 * compares whole files byte for byte. RANK.DAT shows who was ranked, in what order and under which
 * title; USERS.DAT shows which levels were stored and that nothing else moved; the terminal's
 * cells show how far the progress got. The fixture's configuration gives weight to counter_a and
 * counter_b only, so a record's points can be read off its literals. Failures are compared as
 * message and place, because the place names the record that ended the scan.
 */
#include "ranker/scan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/system/failure.h"
#include "ranker/exclusion.h"
#include "ranker/real_run.h"
#include "ranker/test_board.h"
#include "testing/faulty_file_system.h"
#include "testing/test_terminal.h"

namespace cst {
namespace {

using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// A board in the current directory with the sample table: from 100 points Regular at
// level 20, from 500 Veteran at level 30, below that Newcomer; level 100 and up left out.
class Scan : public ::testing::Test {
 protected:
  // Declared first, so that the new directory is current before the other members are built and
  // until they are gone.
  test::BoardDirectory board;
  TestTerminal terminal;
  Console console{terminal};
  RunState state;
  RealRun real_run;

  // Points come to counter_a plus counter_b. The tests use counter_b for large amounts because
  // counter_a has only two bytes in the record.
  Scan() {
    state.config.weights = {.a = 1, .b = 1, .c = 0, .d = 0};
    state.config.update_levels = true;
    state.config.default_title = "Newcomer";
    state.config.exclusion_level = 100;
    state.config.titles = {{100, "Regular", 20}, {500, "Veteran", 30}};
  }

  // USERS.DAT is written anew on each call, so a test can scan several times. RANK.DAT can be read
  // at once because scan_users() commits it before it returns.
  std::string scan(const std::vector<test::UserRecord>& users) {
    test::write_bytes("USERS.DAT", test::user_file_bytes(users));
    scan_users(state, console, real_run);
    return test::read_bytes("RANK.DAT");
  }

  // The text for no failure is an ordinary result, so a scan that wrongly succeeds shows up as a
  // readable mismatch in the comparison.
  std::string failure_of(const std::vector<test::UserRecord>& users) {
    try {
      scan(users);
    } catch (const Failure& failure) {
      return failure.message() + " in " + failure.place();
    }
    return "(no failure)";
  }

  // The name may have 25 characters at most: the subtraction is unsigned and would wrap for a
  // longer one. Tests with longer names build their line by hand.
  static std::string rank_line(const std::string& name, const std::string& rest) {
    return name + std::string(25 - name.size(), ' ') + rest + "\r\n";
  }
};

// Covers the edges on both sides: level 99 is ranked and 100 is not, 100 points reach the row that
// starts at 100, and the list matches without regard to case.
TEST_F(Scan, RanksEveryCandidateInRecordOrder) {
  test::write_bytes("DONTRANK.DAT", "sysop\r\n");
  const std::string ranks = scan({
      {.name = "Low", .level = 5, .counter_a = 99},
      {.name = "SysOp", .level = 10, .counter_a = 5000},  // on the list
      {.name = "Boss", .level = 100, .counter_a = 5000},  // at the exclusion level
      {.name = "Equal", .level = 99, .counter_a = 100},
      {.name = "", .level = 1, .counter_b = 600},
      {.name = "Minus", .level = -3, .counter_b = -5},
  });
  // An empty name is still a name and gets a line of 25 spaces. The minus sign takes one of the
  // six places, so -5 points become 0000-5.
  EXPECT_EQ(ranks, rank_line("Low", "000099 Newcomer") + rank_line("Equal", "000100 Regular") +
                       rank_line("", "000600 Veteran") + rank_line("Minus", "0000-5 Newcomer"));
  // The last record number shown is 6, although only four users are ranked: progress counts
  // records, not rank lines.
  EXPECT_EQ(console.screen.character_at(6, 29), '6');
}

// The console's clock is read once for each record shown, before the record is ranked;
// here it stands for the sysop, who edits the list while record 2 is shown.
TEST_F(Scan, AListEditedDuringTheScanTakesEffectForTheCandidatesAfterTheEdit) {
  int records_shown = 0;
  Console editing_console(terminal, [&records_shown] {
    if (++records_shown == 2) {
      test::write_bytes("DONTRANK.DAT", "GUEST\r\n");
      // Without this wait the list read for record 1 could still be in use, and the second Guest
      // would be ranked.
      std::this_thread::sleep_for(ExclusionList::cache_lifetime);
    }
    return std::chrono::steady_clock::now();
  });
  test::write_bytes("DONTRANK.DAT", "Sysop\r\n");
  test::write_bytes("USERS.DAT", test::user_file_bytes({{.name = "Guest", .counter_a = 1},
                                                        {.name = "Guest", .counter_a = 2},
                                                        {.name = "Sysop", .counter_a = 3}}));
  scan_users(state, editing_console, real_run);
  // Record 1 is judged by the old list, records 2 and 3 by the new one. The second Guest is
  // therefore missing and Sysop, excluded at the start, is ranked.
  EXPECT_EQ(test::read_bytes("RANK.DAT"), rank_line("Guest", "000001 Newcomer") + rank_line("Sysop", "000003 Newcomer"));
}

TEST_F(Scan, WritesTheTitleLevelOnlyWhenARowIsReached) {
  const std::vector<test::UserRecord> users = {
      {.name = "Low", .level = 5, .counter_a = 99},
      {.name = "Regular", .level = 50, .counter_a = 100},  // lowered
      {.name = "Veteran", .level = 30, .counter_a = 500},  // unchanged
      {.name = "Boss", .level = 100, .counter_a = 5000},
  };
  std::string expected = test::user_file_bytes(users);
  // Record 2 starts at byte 256 and its level at offset 133. Going from 50 to 20 changes the low
  // byte only, as the high byte is 0 in both.
  expected[256 + 133] = 20;
  scan(users);
  EXPECT_EQ(test::read_bytes("USERS.DAT"), expected);
}

TEST_F(Scan, LeavesLevelsAloneWithoutUpdateLevels) {
  state.config.update_levels = false;
  const std::vector<test::UserRecord> users = {{.name = "Regular", .level = 50, .counter_a = 100}};
  // The title is still looked up and printed; only the storing of its level 20 is switched off.
  EXPECT_EQ(scan(users), rank_line("Regular", "000100 Regular"));
  EXPECT_EQ(test::read_bytes("USERS.DAT"), test::user_file_bytes(users));
}

TEST_F(Scan, LongNamesAreCutInTheRankLineButExcludedWhole) {
  const std::string long_name = "Bartholomew Featherstonehaugh";  // 29 characters
  // The list holds just the part that would be printed. It does not match the whole name, so the
  // user is ranked, and the points follow the 25 characters without a space.
  test::write_bytes("DONTRANK.DAT", long_name.substr(0, 25) + "\r\n");
  EXPECT_EQ(scan({{.name = long_name, .counter_a = 7}}), long_name.substr(0, 25) + "000007 Newcomer\r\n");
  // Each scan builds its own ExclusionList, so the new entry counts here without waiting for the
  // cache to run out.
  test::write_bytes("DONTRANK.DAT", long_name + "\r\n");
  EXPECT_EQ(scan({{.name = long_name, .counter_a = 7}}), "");
}

// A name that fills all 31 bytes leaves no room for a NUL, and the record then yields no user. Its
// 100 points would have earned level 20, so the unchanged file shows that no level was stored
// either.
TEST_F(Scan, ANameFieldWithoutNulIsShownButNotRanked) {
  const std::vector<test::UserRecord> users = {{.name = std::string(31, 'N'), .counter_a = 100},
                                               {.name = "Next", .counter_a = 1}};
  EXPECT_EQ(scan(users), rank_line("Next", "000001 Newcomer"));
  EXPECT_EQ(test::read_bytes("USERS.DAT"), test::user_file_bytes(users));
  EXPECT_EQ(console.screen.character_at(6, 29), '2');
}

TEST_F(Scan, OverflowEndsTheScanAtTheRecordBeforeItIsWritten) {
  // 40000 does not fit a 16-bit level. Low reaches no row, so the failure first comes up at record
  // 2.
  state.config.titles = {{100, "Regular", 40000}};
  const std::vector<test::UserRecord> users = {{.name = "Low", .counter_a = 1},
                                               {.name = "High", .level = 7, .counter_a = 100}};
  EXPECT_EQ(failure_of(users), "Overflow in scanning user record 2");
  EXPECT_EQ(test::read_bytes("USERS.DAT"), test::user_file_bytes(users));

  // With no title rows no level is stored, so the overflow can come only from the points text:
  // 1000000 and -100000 both need seven characters where six fit.
  state.config.titles.clear();
  EXPECT_EQ(failure_of({{.name = "Rich", .counter_b = 1000000}}), "Overflow in scanning user record 1");
  EXPECT_EQ(failure_of({{.name = "Poor", .counter_b = -100000}}), "Overflow in scanning user record 1");
}

// The levels are written behind the scan; a write that failed is still the failure
// reported when a later record fails too.
TEST_F(Scan, AFailedLevelWriteIsReportedBeforeALaterFailure) {
  // Regular earns level 20, which starts a write that fails; Rich then overflows the points text.
  // Finishing the writes in the scan's handler lets the first failure replace the second.
  const std::vector<test::UserRecord> users = {{.name = "Regular", .counter_a = 100},
                                               {.name = "Rich", .counter_b = 1000000}};
  test::FaultyFileSystem faults;
  faults.fail(test::Call::write, "USERS.DAT", EIO);
  EXPECT_EQ(failure_of(users), "Device I/O error in writing USERS.DAT");
  EXPECT_EQ(test::read_bytes("USERS.DAT"), test::user_file_bytes(users));
}

TEST_F(Scan, AnEmptyUserFileRanksNobody) {
  EXPECT_EQ(scan({}), "");
  // No record means no progress call, so the cell is still blank.
  EXPECT_EQ(console.screen.character_at(6, 1), ' ');
}

// users_dir without its trailing slash names a file that is not there.
TEST_F(Scan, AMissingUserFileIsFileNotFoundAndCreatesNothing) {
  std::filesystem::create_directory("data");
  test::write_bytes("data/USERS.DAT", test::user_file_bytes({{.name = "Night Owl"}}));
  state.config.users_dir = "data";
  // The user file is opened before RANK.DAT is created, because Scan's members are built in that
  // order. Hence the listing below holds nothing but the directory.
  EXPECT_THAT([&] { scan_users(state, console, real_run); },
              ThrowsMessage<Failure>("File not found in opening dataUSERS.DAT"));
  EXPECT_THAT(test::listing("."), ElementsAre("data"));
}

TEST_F(Scan, AMissingUsersDirectoryIsPathNotFound) {
  state.config.users_dir = "NOWHERE\\";
  try {
    scan_users(state, console, real_run);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    // Only the message is compared here, not the place.
    EXPECT_EQ(failure.message(), "Path not found");
  }
  EXPECT_FALSE(std::filesystem::exists("RANK.DAT"));
}

}  // namespace
}  // namespace cst

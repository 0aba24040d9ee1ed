#include "ranker/run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "ranker/process.h"
#include "ranker/real_run.h"
#include "ranker/test_board.h"
#include "testing/faulty_file_system.h"
#include "testing/file_test_support.h"
#include "testing/scheme_files.h"
#include "testing/test_terminal.h"

namespace cst {
namespace {

using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;

// A board of 300 users, more than one read-ahead of the user file; from user 34 on each
// has 100 points or more and so a new level. The files of an earlier run are there.
class Run : public ::testing::Test {
 protected:
  Run() {
    for (std::int16_t i = 1; i <= 300; ++i) {
      users.push_back({.name = "User " + std::to_string(i), .counter_a = static_cast<std::int16_t>(3 * i)});
    }
    test::write_bytes("MORCST.CFG",
                      test::crlf_lines({"Harbour Gate", "(unused)", "", "RANKING", "[page top]", "[page end]", "20",
                                        "1", "1", "0", "0", "Y", "Newcomer", "90", "100", "100", "Regular", "20",
                                        "500", "Veteran", "30"}));
    test::write_bytes("COLORCST.DAT", test::counting_scheme());
    test::write_bytes("USERS.DAT", test::user_file_bytes(users));
    test::write_bytes("RANK.DAT", "an earlier run's rank lines\r\n");
    test::write_bytes("RANKING.BBS", "the earlier screen\r\n");
  }

  // Runs morcst's phases as its main does; the exit code.
  int run_morcst() {
    TestTerminal terminal({}, TestStreams::redirected);
    Console console(terminal);
    RealRun real_run;
    const int exit_code = rank_and_report(console, "morcst", real_run);
    report = terminal.error_output;
    return exit_code;
  }

  std::vector<std::string> hidden_files() const {
    std::vector<std::string> names;
    for (const std::string& name : test::listing(board.path())) {
      if (name.starts_with('.')) names.push_back(name);
    }
    return names;
  }

  test::BoardDirectory board;
  // COMSPEC names this build's stand-in, so that the run sorts as installed.
  const test::ScopedEnvironment stand_in{"COMSPEC", std::string(CST_BIN_DIR "/") + std::string(stand_in_file_name)};
  std::vector<test::UserRecord> users;
  std::string report;  // what the run wrote to standard error
};

TEST_F(Run, OnTheBoardWithoutFaultsTheRunEndsWithExitCode0) {
  EXPECT_EQ(run_morcst(), 0);
  EXPECT_EQ(report, "");
  EXPECT_THAT(test::read_bytes("RANKING.BBS"), StartsWith("@X0F[page top]\r\n"));
  // User i has 3i points: Regular's level from user 34, Veteran's from user 167, and the
  // top user's for user 300, whom the sort puts first.
  std::vector<int> levels(300, 10);
  std::fill(levels.begin() + 33, levels.end(), 20);
  std::fill(levels.begin() + 166, levels.end(), 30);
  levels.back() = 90;
  EXPECT_EQ(test::levels_of(test::read_bytes("USERS.DAT")), levels);
  EXPECT_EQ(test::without_levels(test::read_bytes("USERS.DAT")), test::without_levels(test::user_file_bytes(users)));
}

// Each fault ends the run with its standard report and exit code 1. The files it had not
// replaced yet are whole, the user file's records are whole but for levels already
// stored, and no temporary file is left.
TEST_F(Run, AFailureEndsTheRunWithItsReportAndLeavesTheOldFilesWhole) {
  const struct {
    std::string what;
    test::Call call;
    std::string path_part;
    int error;
    int n;
    std::string report;
    std::size_t records_with_levels;  // the records scanned before the failure
    bool rank_file_kept;              // the failure came before RANK.DAT was replaced
  } cases[] = {
      {"a display screen that may not be written", test::Call::check_writable, "RANKING.BBS", EACCES, 1,
       "Permission denied in morcst writing RANKING.BBS", 0, true},
      {"a ranking directory that takes no new RANK2.DAT", test::Call::open, ".RANK2.DAT.", EACCES, 1,
       "Permission denied in morcst writing RANK2.DAT", 0, true},
      {"a failing level write", test::Call::write, "USERS.DAT", EIO, 1,
       "Device I/O error in morcst writing USERS.DAT", 0, true},
      {"a read error in the middle of the user file", test::Call::read, "USERS.DAT", EIO, 2,
       "Device I/O error in morcst reading USERS.DAT", 256, true},
      {"a full disk while writing RANK.DAT", test::Call::write, "RANK.DAT", ENOSPC, 1,
       "Disk full in morcst writing RANK.DAT", 300, true},
      {"a full disk while writing the display screen", test::Call::write, "RANKING.BBS", ENOSPC, 1,
       "Disk full in morcst writing RANKING.BBS", 300, false},
      {"a failing rename of the display screen", test::Call::rename, "RANKING.BBS", EACCES, 1,
       "Permission denied in morcst writing RANKING.BBS", 300, false},
  };
  const std::string user_file = test::user_file_bytes(users);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::write_bytes("USERS.DAT", user_file);
    test::write_bytes("RANK.DAT", "an earlier run's rank lines\r\n");
    {
      test::FaultyFileSystem faults;
      faults.fail(c.call, c.path_part, c.error, c.n);
      EXPECT_EQ(run_morcst(), 1);
    }
    EXPECT_EQ(report, "\n" + c.report + "\n");
    EXPECT_EQ(test::read_bytes("RANKING.BBS"), "the earlier screen\r\n");
    const std::size_t scanned_size = c.records_with_levels * board_user_layout.record_size;
    const std::string scanned = test::read_bytes("USERS.DAT").substr(0, scanned_size);
    EXPECT_EQ(scanned == user_file.substr(0, scanned.size()), c.records_with_levels == 0);
    EXPECT_EQ(test::without_levels(test::read_bytes("USERS.DAT")), test::without_levels(user_file));
    EXPECT_EQ(test::read_bytes("USERS.DAT").substr(scanned.size()), user_file.substr(scanned.size()));
    if (c.rank_file_kept) {
      EXPECT_EQ(test::read_bytes("RANK.DAT"), "an earlier run's rank lines\r\n");
    } else {
      EXPECT_THAT(test::read_bytes("RANK.DAT"), Not(StartsWith("an earlier run's")));
    }
    EXPECT_THAT(hidden_files(), ElementsAre());
  }
}

}  // namespace
}  // namespace cst

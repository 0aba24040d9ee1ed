#include "ranker/dry_run/dry_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/system/failure.h"
#include "ranker/commands.h"
#include "ranker/process.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

namespace fs = std::filesystem;

// A board whose display screen is RANKING.BBS, where a run could write everything.
class DryRunOutput : public ::testing::Test {
 protected:
  DryRunOutput() { config.screen_path = "RANKING"; }

  // The failure of a dry run whose --output is `output`, or the screen file it writes.
  std::string prepared(const std::string& output) {
    DryRun dry_run(output);
    try {
      return "writes " + dry_run.prepare(config).screen;
    } catch (const Failure& failure) {
      return failure.what();
    }
  }

  test::BoardDirectory board;
  const test::ScopedEnvironment stand_in{"COMSPEC", std::string(CST_BIN_DIR "/") + std::string(stand_in_file_name)};
  Config config;
};

// However --output spells it, the board's display screen is refused, whether it is there
// yet or not.
TEST_F(DryRunOutput, RefusesEveryNameOfTheBoardsDisplayScreen) {
  const std::string refused = ": it is the board's display screen, which a dry run leaves alone";
  EXPECT_EQ(prepared("./RANKING.BBS"), "Bad file name in writing ./RANKING.BBS" + refused) << "not there yet";
  test::write_bytes("RANKING.BBS", "the earlier screen");
  fs::create_hard_link("RANKING.BBS", "SAME.BBS");
  EXPECT_EQ(prepared("SAME.BBS"), "Bad file name in writing SAME.BBS" + refused) << "a second name of the file";
  EXPECT_EQ(prepared("PREVIEW.BBS"), "writes PREVIEW.BBS");
}

// Nobody else may put files into the dry run's directory, and it goes with what is in it.
TEST(PrivateDirectory, IsOnlyForItsOwnerAndIsRemovedWithItsFiles) {
  fs::path path;
  {
    const PrivateDirectory directory;
    path = directory.path();
#ifndef _WIN32
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
#endif
    test::write_bytes(path / "RANK.DAT", "a rank line\r\n");
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace cst

#include "common/system/signal_exit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "testing/file_test_support.h"

namespace cst {
namespace {

namespace fs = std::filesystem;

// How the program ends after leave_on_signal(SIGTERM): killed by it on Linux, with the
// exit code a Linux shell would show on Windows.
#ifdef _WIN32
const auto ended_by_sigterm = testing::ExitedWithCode(128 + SIGTERM);
#else
const auto ended_by_sigterm = testing::KilledBySignal(SIGTERM);
#endif

// A run's working files go with the signal while they are kept, and a kept directory with
// every file in it: more than one read of its entries, hidden temporary files among them.
// A file no longer kept stays, and more files than are kept at once come and go first.
TEST(SignalExitDeathTest, LeavingRemovesTheKeptFilesAndDirectories) {
  const test::DeathTestDir base;
  fs::create_directories(base / "PRIVATE");
  test::write_bytes(base / "RANK.DAT", "rank lines");
  test::write_bytes(base / "FORGOTTEN", "no longer kept");
  test::write_bytes(base / "PRIVATE" / ".SCREEN.BBS.a1b2c3", "half a screen");
  for (int n = 0; n < 300; ++n) {
    test::write_bytes(base / "PRIVATE" / ("A FILE WITH A LONG NAME NUMBER " + std::to_string(n)), "");
  }
  EXPECT_EXIT(
      {
        for (int run = 0; run < 10; ++run) {
          const RemovedOnSignal forgotten(base / "FORGOTTEN");
        }
        const RemovedOnSignal rank(base / "RANK.DAT");
        const RemovedOnSignal directory(base / "PRIVATE", RemovedOnSignal::Kind::directory);
        { const RemovedOnSignal forgotten(base / "FORGOTTEN"); }  // a slot that no later name takes
        leave_on_signal(SIGTERM);
      },
      ended_by_sigterm, "");
  EXPECT_FALSE(fs::exists(base / "RANK.DAT"));
  EXPECT_FALSE(fs::exists(base / "PRIVATE"));
  EXPECT_TRUE(fs::exists(base / "FORGOTTEN"));
}

}  // namespace
}  // namespace cst

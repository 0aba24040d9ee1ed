#include <gtest/gtest.h>

#include <csignal>

#include "common/system/signal_exit.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

// As a Linux shell shows a program that a signal ended: 128 and the signal's number.
TEST(SignalExitDeathTest, LeavingRemovesTheKeptFileAndEndsWithTheSignalsExitCode) {
  const test::DeathTestDir directory;
  const auto temporary = directory / ".RANKING.BBS.a1b2c3";
  for (const auto& [number, exit_code] : {std::pair(SIGINT, 130), std::pair(SIGTERM, 143)}) {
    test::write_bytes(temporary, "half a file");
    EXPECT_EXIT(
        {
          keep_temporary_file(temporary);
          leave_on_signal(number);
        },
        testing::ExitedWithCode(exit_code), "");
    EXPECT_FALSE(std::filesystem::exists(temporary)) << number;
  }
}

}  // namespace
}  // namespace cst

#include "ranker/run_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/system/failure.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

using ::testing::ThrowsMessage;

// The run state holds the lock for as long as the run lives, and no longer.
TEST(RankingLock, IsHeldUntilTheRunStateGoes) {
  test::BoardDirectory board;
  {
    RunState run;
    lock_ranking_directory(run);
    RunState second_run;
    EXPECT_THAT([&] { lock_ranking_directory(second_run); },
                ThrowsMessage<Failure>(
                    "Permission denied in locking the ranking directory: another ranking run is using it"));
  }
  RunState later_run;
  EXPECT_NO_THROW(lock_ranking_directory(later_run));
}

}  // namespace
}  // namespace cst

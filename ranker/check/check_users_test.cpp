#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ranker/check/check_state.h"
#include "ranker/test_board.h"

namespace cst {
namespace {

using ::testing::ElementsAre;

// Records of the configured layout's size, here 300 bytes of which the name field is the
// first 10: zeros make records of the empty name, which nobody ranks.
TEST(CheckUserFile, CountsRecordsOfTheConfiguredLayoutsSize) {
  test::BoardDirectory board;
  CheckState state;
  state.config.emplace();
  state.config->user_layout = {.record_size = 300,
                               .name = {0, 10},
                               .level = {10, 2},
                               .counter_a = {12, 2},
                               .counter_b = {14, 4},
                               .counter_c = {18, 4},
                               .counter_d = {22, 4}};
  test::write_bytes("USERS.DAT", std::string(600, '\0'));
  check_user_file(state);
  EXPECT_THAT(state.findings, ElementsAre());
  EXPECT_TRUE(state.user_file_read);

  test::write_bytes("USERS.DAT", std::string(700, '\0'));
  check_user_file(state);
  EXPECT_THAT(state.findings, ElementsAre("USERS.DAT: its 700 bytes are 2 records of 300 bytes and 100 bytes more; "
                                          "a run leaves the last 100 bytes alone"));
}

}  // namespace
}  // namespace cst

#include "console/terminal_input.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include "console/terminal_restore.h"
#include "console/test_support/test_descriptors.h"

namespace cst {
namespace {

// A resize that comes while the program is busy elsewhere, not waiting for a key, still
// ends the next wait at once: only the wake-up pipe tells of it.
TEST(TerminalInput, AResizeBeforeTheWaitStillWakesIt) {
  test::TestDescriptors keys;
  terminal_restore::install_handlers();
  std::raise(SIGWINCH);
  TerminalInput input(keys.pipe_read, terminal_restore::wake_fd());

  // Should the wait miss the wake-up, a key ends it after a while instead of never.
  std::promise<void> woken;
  std::thread late_key([&keys, answered = woken.get_future()] {
    if (answered.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      EXPECT_EQ(write(keys.pipe_write, "late", 4), 4);
    }
  });
  const auto first = input.read_key(KeyWait::until_woken);
  woken.set_value();
  late_key.join();
  EXPECT_EQ(first, std::nullopt);
  EXPECT_TRUE(terminal_restore::take_resize());

  // The wake-up is used up: the next wait is for the key.
  ASSERT_EQ(write(keys.pipe_write, "k", 1), 1);
  EXPECT_EQ(input.read_key(KeyWait::until_woken), "k");
}

}  // namespace
}  // namespace cst

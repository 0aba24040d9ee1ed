// The real terminal on a pseudo-terminal: the keyboard's mode while it is in use and
// after it, and which ends make it interactive.

#include "console/ansi_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "console/test_support/test_descriptors.h"

namespace cst {
namespace {

// A pseudo-terminal whose output is read away as it comes, so that no drawing waits.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    device = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (device < 0) return;
    reader_ = std::thread([this] {
      char bytes[4096];
      while (read(master_, bytes, sizeof bytes) > 0) {
      }
    });
  }
  ~PseudoTerminal() {
    if (device >= 0) close(device);  // the reader then meets the end
    if (reader_.joinable()) reader_.join();
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  termios mode() const {
    termios mode{};
    tcgetattr(device, &mode);
    return mode;
  }

  int device = -1;  // the terminal's side, the program's keyboard and screen

 private:
  int master_ = -1;
  std::thread reader_;
};

TEST(AnsiTerminal, KeepsTheKeyboardRawUntilTheFinishPutsItsModeBack) {
  const PseudoTerminal terminal_device;
  if (terminal_device.device < 0) GTEST_SKIP() << "no pseudo-terminal to be had";
  const termios before = terminal_device.mode();
  AnsiTerminal terminal(terminal_device.device, terminal_device.device, GlyphSet::utf8);

  const termios raw = terminal_device.mode();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl-C still interrupts";
  EXPECT_EQ(raw.c_iflag & (ICRNL | INLCR | IGNCR | IXON), 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE) << "Ctrl-Z is a key";
  EXPECT_EQ(raw.c_cc[VQUIT], _POSIX_VDISABLE) << "Ctrl-\\ is a key";

  terminal.finish(Screen{});
  const termios after = terminal_device.mode();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(std::memcmp(after.c_cc, before.c_cc, sizeof before.c_cc), 0);
}

TEST(AnsiTerminal, IsInteractiveOnlyWhenTheKeyboardAndTheScreenAreBothTerminals) {
  const PseudoTerminal terminal_device;
  if (terminal_device.device < 0) GTEST_SKIP() << "no pseudo-terminal to be had";
  const test::TestDescriptors descriptors;
  const int pty = terminal_device.device;
  const struct {
    int in;
    int out;
    bool interactive;
  } cases[] = {{pty, pty, true}, {pty, descriptors.pipe_write, false}, {descriptors.pipe_read, pty, false}};
  for (const auto& c : cases) {
    const AnsiTerminal terminal(c.in, c.out, GlyphSet::utf8);
    EXPECT_EQ(terminal.interactive(), c.interactive) << c.in << " " << c.out;
  }
}

}  // namespace
}  // namespace cst

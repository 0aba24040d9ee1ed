/*
 * Holds what signal handlers share with the program: a resize sets a flag and writes a byte that
 * ends a poll on the pipe, and the kept mode waits here for restore_modes.
 */
#include "console/terminal_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace cst::terminal_restore {

namespace {

termios kept_mode;
volatile std::sig_atomic_t mode_fd = -1;

volatile std::sig_atomic_t resized = 0;
int wake_pipe[2] = {-1, -1};

void note_resize(int) {
  // The interrupted code may be about to check errno after a failed call.
  int saved_errno = errno;
  resized = 1;
  if (wake_pipe[1] >= 0 && write(wake_pipe[1], "", 1) < 0) {
    // a full pipe already wakes the reader
  }
  errno = saved_errno;
}

}  // namespace

void platform::watch_resizes() {
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
  struct sigaction resize = {};
  resize.sa_handler = note_resize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
}

void keep_input_mode(int fd, const termios* mode) {
  // With no descriptor published, a handler cannot apply a half-copied mode.
  mode_fd = -1;
  if (!mode) return;
  kept_mode = *mode;
  mode_fd = fd;
}

void platform::restore_modes() noexcept {
  if (mode_fd >= 0) tcsetattr(mode_fd, TCSANOW, &kept_mode);
}

bool enter_vt_output(int) { return true; }

int wake_fd() { return wake_pipe[0]; }

bool take_resize() {
  if (!resized) return false;
  // Several resizes before this call count as one.
  resized = 0;
  return true;
}

}  // namespace cst::terminal_restore

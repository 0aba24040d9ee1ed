#include "console/terminal_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "common/signal_exit.h"
#include "console/text_output.h"

namespace cst::terminal_restore {

namespace {

// Everything the signal handlers touch. The leave sequence is kept twice so that a
// handler never sees one half written: the other copy is filled, then made current.
struct KeptSequence {
  char bytes[64];
  std::size_t length = 0;
};
KeptSequence kept_sequences[2];
volatile std::sig_atomic_t current_sequence = 0;
volatile std::sig_atomic_t sequence_fd = -1;

termios kept_mode;
volatile std::sig_atomic_t mode_fd = -1;

volatile std::sig_atomic_t resized = 0;
int wake_pipe[2] = {-1, -1};

void restore_and_leave(int number) {
  restore();
  leave_on_signal(number);
}

void note_resize(int) {
  int saved_errno = errno;
  resized = 1;
  if (wake_pipe[1] >= 0 && write(wake_pipe[1], "", 1) < 0) {
    // a full pipe already wakes the reader
  }
  errno = saved_errno;
}

}  // namespace

void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;

  handle_leaving_signals(restore_and_leave);

  struct sigaction resize = {};
  resize.sa_handler = note_resize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
}

void keep_input_mode(int fd, const termios* mode) {
  mode_fd = -1;
  if (!mode) return;
  kept_mode = *mode;
  mode_fd = fd;
}

void keep_leave_sequence(int fd, std::string_view bytes) {
  KeptSequence& next = kept_sequences[1 - current_sequence];
  next.length = std::min(bytes.size(), sizeof next.bytes);
  if (next.length > 0) std::memcpy(next.bytes, bytes.data(), next.length);
  sequence_fd = fd;
  current_sequence = 1 - current_sequence;
}

void restore() noexcept {
  const KeptSequence& sequence = kept_sequences[current_sequence];
  if (sequence_fd >= 0) write_to_terminal(sequence_fd, {sequence.bytes, sequence.length});
  if (mode_fd >= 0) tcsetattr(mode_fd, TCSANOW, &kept_mode);
}

int wake_fd() { return wake_pipe[0]; }

bool take_resize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

}  // namespace cst::terminal_restore

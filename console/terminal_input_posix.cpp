/*
 * Switches a terminal to byte-wise input and waits on it together with the wake-up descriptor,
 * feeding what it reads to the decoder. Each wait reports one outcome, and once the input has
 * ended or failed, at_end_ makes later waits report the end without polling.
 */
#include "console/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console/terminal_device.h"

namespace cst {

TerminalInput::TerminalInput(int fd, int wake_fd) : fd_(fd), wake_fd_(wake_fd), terminal_(is_terminal(fd)) {}

void TerminalInput::enter_raw_mode() {
  if (!terminal_ || raw_ || tcgetattr(fd_, &saved_mode_) != 0) return;
  termios raw = saved_mode_;
  raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);  // ISIG stays: Ctrl-C interrupts
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Ctrl-Z and Ctrl-\ are keys, as on DOS: a stopped program would leave the terminal raw.
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  // Kept before the switch, so that a signal arriving in between finds a mode to put back.
  terminal_restore::keep_input_mode(fd_, &saved_mode_);
  raw_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
  if (!raw_) terminal_restore::keep_input_mode(fd_, nullptr);
}

void TerminalInput::leave_raw_mode() {
  if (!raw_) return;
  tcsetattr(fd_, TCSANOW, &saved_mode_);
  terminal_restore::keep_input_mode(fd_, nullptr);
  raw_ = false;
}

TerminalInput::Wait TerminalInput::wait_for_bytes() {
  if (at_end_) return Wait::end;
  pollfd sources[] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
  // Only a half-read escape sequence limits the wait; poll ignores a negative wake_fd_.
  int ready = poll(sources, 2, decoder_.waiting() ? escape_wait_milliseconds : -1);
  if (ready < 0 && errno == EINTR) return Wait::woken;
  if (ready == 0) return Wait::quiet;
  // A wake-up goes first; key bytes that are ready too stay unread for the next call.
  if (ready > 0 && (sources[1].revents & POLLIN)) {
    char drained[64];
    while (read(wake_fd_, drained, sizeof drained) > 0) {
    }
    return Wait::woken;
  }
  char bytes[256];
  ssize_t got = ready > 0 ? read(fd_, bytes, sizeof bytes) : -1;
  if (got > 0) {
    decoder_.feed({bytes, static_cast<std::size_t>(got)});
    return Wait::bytes;
  }
  // Nothing was fed, but the input goes on.
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return Wait::bytes;
  at_end_ = true;
  return Wait::end;
}

void TerminalInput::discard_typed_keys() {
  if (terminal_) tcflush(fd_, TCIFLUSH);
  decoder_.clear();
}

}  // namespace cst

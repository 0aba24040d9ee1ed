#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>

#include "common/signal_exit.h"
#include "console/ansi_terminal.h"
#include "console/plain_terminal.h"
#include "console/terminal.h"

namespace cst {

namespace {

constexpr int minimum_rows = 24;
constexpr int minimum_columns = 80;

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
  terminal_restore::restore();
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

}  // namespace

// Whether the user's locale writes UTF-8; the program's own locale stays as it was.
bool locale_is_utf8() {
  std::string previous = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = std::setlocale(LC_CTYPE, "") && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

namespace {

std::string refusal(std::string_view program, const std::optional<TerminalSize>& size) {
  std::string text(program);
  text += " needs a terminal of at least " + std::to_string(minimum_columns) + " columns and " +
          std::to_string(minimum_rows) + " rows; ";
  if (size) {
    text += "this one has " + std::to_string(size->columns) + " x " + std::to_string(size->rows) + ".\n";
  } else {
    text += "standard output is not a terminal.\n";
  }
  return text;
}

}  // namespace

namespace terminal_restore {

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
  if (sequence_fd >= 0) write_all(sequence_fd, {sequence.bytes, sequence.length});
  if (mode_fd >= 0) tcsetattr(mode_fd, TCSANOW, &kept_mode);
}

int wake_fd() { return wake_pipe[0]; }

bool take_resize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

}  // namespace terminal_restore

std::unique_ptr<Terminal> open_terminal(TerminalNeed need, std::string_view program) {
  bool utf8 = locale_is_utf8();
  auto size = terminal_size(STDOUT_FILENO);
  bool fits = size && size->rows >= minimum_rows && size->columns >= minimum_columns;
  if (!fits && need == TerminalNeed::full_screen) {
    write_all(STDERR_FILENO, refusal(program, size));
    return nullptr;
  }
  install_handlers();
  if (!fits) return std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, utf8);
  return std::make_unique<AnsiTerminal>(STDIN_FILENO, STDOUT_FILENO, utf8);
}

}  // namespace cst

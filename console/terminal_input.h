#pragma once
// Keys from the keyboard: the terminal's input mode, the wait in poll(2), and the
// decoding of what the terminal sends into DOS keys. On Windows the keys of plain input
// are read as they come; the console's own input mode belongs to the console terminal.

#ifndef _WIN32
#include <termios.h>
#endif

#include <functional>
#include <optional>
#include <string>

#include "console/key_decoder.h"

namespace cst {

// Keys from the keyboard on `fd`: raw (no echo, no line editing; Ctrl-C still
// interrupts), decoded into DOS keys. Input that is not a terminal is read as it comes.
class TerminalInput {
 public:
  // `wake_fd` becomes readable when a signal wants the reader's attention.
  TerminalInput(int fd, int wake_fd);
  ~TerminalInput() { leave_raw_mode(); }
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  // A terminal stays raw from here until leave_raw_mode(); without it, each read is raw
  // by itself.
  void enter_raw_mode();
  void leave_raw_mode();

  // With `wait`, the next key, or nothing at the end of the input. Without, the next
  // key, or nothing once woken by a signal. Blocks in poll(2) meanwhile; `on_wake` runs
  // after each wake.
  std::optional<std::string> read_key(bool wait, const std::function<void()>& on_wake = {});
  void discard_typed_keys();
  bool at_end() const { return at_end_; }

 private:
  enum class Wait { bytes, quiet, woken, end };
  Wait wait_for_bytes();
  std::optional<std::string> next_key(bool wait, const std::function<void()>& on_wake);

  int fd_;
  int wake_fd_;
  bool terminal_;
  bool raw_ = false;
  bool at_end_ = false;
#ifndef _WIN32
  termios saved_mode_{};
#endif
  KeyDecoder decoder_;
};

}  // namespace cst

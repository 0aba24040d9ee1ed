#pragma once
// Keys from the keyboard: the terminal's input mode, the wait for what the terminal
// sends (poll(2); on Windows a wait on the console's input), and its decoding into DOS
// keys.

#include <functional>
#include <optional>
#include <string>

#include "console/key_decoder.h"
#include "console/terminal.h"
#include "console/terminal_restore.h"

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

  // For a key, the next key, or nothing at the end of the input. Until woken, the next
  // key, or nothing once woken by a signal (on Windows by a resize). Blocks meanwhile;
  // `on_wake` runs after each wake.
  std::optional<std::string> read_key(KeyWait wait, const std::function<void()>& on_wake = {});
  void discard_typed_keys();
  bool at_end() const { return at_end_; }

 private:
  enum class Wait { bytes, quiet, woken, end };
  // How long the rest of an escape sequence may take before a lone Esc counts as the key.
  static constexpr int escape_wait_milliseconds = 50;

  std::optional<std::string> next_key(KeyWait wait, const std::function<void()>& on_wake);
  Wait wait_for_bytes();

  int fd_;
  int wake_fd_;
  bool terminal_;
  bool raw_ = false;
  bool at_end_ = false;
  terminal_restore::InputMode saved_mode_{};
  KeyDecoder decoder_;
};

}  // namespace cst

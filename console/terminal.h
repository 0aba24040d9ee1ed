#pragma once
// What stands between the screen model and the user: a real terminal (escape
// sequences, raw keyboard), plain text when standard output is not a terminal, or the
// headless test terminal. Keys are texts of one character, or two (NUL and the DOS
// scan code) for keys with an extended code: up "\0H" (72), down "\0P" (80), ...

#include <optional>
#include <string>
#include <string_view>

namespace cst {

class Screen;

// How long read_key waits: until a key comes, or until one comes or a signal (on
// Windows a resize) wakes the reader.
enum class KeyWait { for_key, until_woken };

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the visible page of `screen`, sending only what changed since the last call.
  virtual void present(const Screen& screen) = 0;
  // For a key, blocks until one comes. Until woken, returns a key that is waiting, or
  // nothing once woken without one; it may block meanwhile but never spins.
  virtual std::optional<std::string> read_key(KeyWait wait) = 0;
  // True once the keyboard's input has ended (a closed pipe, a hung-up terminal):
  // no key will ever come.
  virtual bool input_ended() const = 0;
  // Drops keys typed earlier.
  virtual void discard_typed_keys() = 0;
  // Leaves the terminal as the program found it (cursor shown, colours reset, input
  // mode back) with the last screen left standing below the prompt; without a
  // terminal, prints the screen's text rows 1 to the last non-blank one.
  virtual void finish(const Screen& screen) = 0;
  // Plain text after finish(): the prompt that follows a failure report.
  virtual void write_plain(std::string_view text) = 0;
  // Plain text on standard error after finish(): the failure report and warnings, which
  // reach the sysop (or cron's mail) even where the progress text is thrown away.
  virtual void write_error(std::string_view text) = 0;
  // Whether both standard input and standard output are terminals.
  virtual bool interactive() const = 0;
  // The errno of the first write to standard output that failed (on a full disk, say),
  // 0 while none has: the program then ends with exit code 1.
  virtual int output_error() const = 0;
};

}  // namespace cst

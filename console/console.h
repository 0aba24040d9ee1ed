#pragma once
// The screen model together with its terminal: what a program draws on and reads keys
// from.
//
// A program's main draws only through its Console and catches the one failure type
// there, once:
//   try { ... run ... ; console.finish(); return 0; }
//   catch (const Failure& f) { console.report_failure(f, "colorcst"); return 1; }

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/system/failure.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace cst {

// The clock that paces the showing of progress; tests give one of their own.
using ConsoleClock = std::function<std::chrono::steady_clock::time_point()>;

// The system's steady clock.
std::chrono::steady_clock::time_point steady_time();

class Console {
 public:
  explicit Console(Terminal& terminal, ConsoleClock clock = steady_time)
      : terminal_(terminal), clock_(std::move(clock)) {}

  Screen screen;

  // Shows the screen when the last showing is a thirtieth of a second ago or more (for
  // progress that changes faster than anyone can read).
  void refresh();
  // Shows the screen now.
  void show();
  // Shows the screen and waits for one key, without echo.
  std::string wait_key();
  // Shows the screen and returns a waiting key, or nothing (without burning the CPU).
  std::optional<std::string> poll_key();
  // Both fail with "Input past end of file" once the keyboard's input has ended.
  // Reads a typed line with echo at the cursor in the current colour: Backspace (8 or
  // 127) removes the last character and blanks its cell, Enter (13 or 10) ends the input
  // and then the line; extended keys and other bytes below 32 are ignored.
  std::string read_line();
  // A warning line for standard error. It is held until the terminal has been left, so
  // that it neither breaks into the screen nor is drawn over.
  void warn(std::string_view text);
  // The normal end: the terminal is left as the program found it, then the warnings
  // follow on standard error and `closing_text`, if any, on standard output. A write to
  // standard output that failed, then or before, fails "... in writing standard output".
  // A later call leaves the terminal alone and only writes what it adds.
  void finish(std::string_view closing_text = {});
  // Text on standard output after finish(), for a closing text made in pieces.
  void write_plain(std::string_view text);
  // The failure report, written as plain text once the terminal is restored so that it
  // stays readable: after the warnings, on standard error, a line break, "<message> in
  // <program> <place>", a line break; then, when both standard input and output are
  // terminals, on the terminal a line break, "Hit any key to return to system", a wait
  // for one new key and a line break. The caller then ends the program with exit code 1.
  void report_failure(const Failure& failure, std::string_view program);

 private:
  // finish() without its look at the writes to standard output.
  void leave_terminal(std::string_view closing_text);
  void fail_at_end_of_input() const;

  Terminal& terminal_;
  ConsoleClock clock_;
  std::optional<std::chrono::steady_clock::time_point> last_shown_;
  std::string warnings_;
};

}  // namespace cst

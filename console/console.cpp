/*
 * Couples the screen model with a terminal: key reads show the screen first, refresh() paces the
 * drawing of progress, and the ending calls leave the terminal before their plain text goes out.
 * read_line() is built on wait_key(), so each echoed character appears with the wait for the next
 * key. Warnings gather in warnings_ until leave_terminal(), shared by finish() and
 * report_failure(), writes them.
 */
#include "console/console.h"

#include <chrono>

#include "common/system/write_all.h"

namespace cst {

namespace {

// Faster than this nobody reads progress anyway.
constexpr auto refresh_interval =
    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1)) / 30;

constexpr char backspace = 8;
constexpr char delete_key = 127;
constexpr char carriage_return = 13;
constexpr char line_feed = 10;

// Blanks the last echoed character and puts the cursor on its cell: the cursor stands
// right after it, or still on it while a wrap is pending.
void erase_last_echo(Screen& screen) {
  int row = screen.cursor_row();
  int column = screen.cursor_column();
  // With a wrap pending after column 80 the cursor still stands on the last character, so no step
  // back is needed. From row 11, column 1 the step leads to row 10, column 80; at row 1, column 1
  // there is nothing to erase.
  if (!screen.wrap_pending()) {
    if (column > 1) {
      --column;
    } else if (row > 1) {
      --row;
      column = Screen::columns;
    } else {
      return;
    }
  }
  screen.locate(row, column);
  screen.print(" ");
  screen.locate(row, column);
}

}  // namespace

std::chrono::steady_clock::time_point steady_time() { return std::chrono::steady_clock::now(); }

void Console::refresh() {
  if (!last_shown_ || clock_() - *last_shown_ >= refresh_interval) show();
}

void Console::show() {
  terminal_.present(screen);
  last_shown_ = clock_();
}

std::string Console::wait_key() {
  show();
  while (true) {
    if (auto key = terminal_.read_key(KeyWait::for_key)) return *key;
    fail_at_end_of_input();
  }
}

std::optional<std::string> Console::poll_key() {
  show();
  auto key = terminal_.read_key(KeyWait::until_woken);
  // A key that was read is still returned when the input has ended; only a read without a key
  // fails.
  if (!key) fail_at_end_of_input();
  return key;
}

// Waiting for a key that can never come would spin for ever.
void Console::fail_at_end_of_input() const {
  if (terminal_.input_ended()) fail(message::input_past_end, "reading the keyboard");
}

std::string Console::read_line() {
  std::string line;
  while (true) {
    const std::string key = wait_key();
    if (key.size() != 1) continue;  // extended keys: NUL and a scan code
    const char typed = key[0];
    if (typed == carriage_return || typed == line_feed) {
      screen.print_line();
      return line;
    }
    if (typed == backspace || typed == delete_key) {
      if (!line.empty()) {
        line.pop_back();
        erase_last_echo(screen);
      }
    } else if (static_cast<unsigned char>(typed) >= ' ') {
      // The test above is on the unsigned value: as a signed char, byte 0x82 would be -126 and be
      // dropped as a control byte.
      line += typed;
      screen.print(key);
    }
  }
}

void Console::warn(std::string_view text) {
  warnings_.append(text).push_back('\n');
}

void Console::finish(std::string_view closing_text) {
  leave_terminal(closing_text);
  if (const int error = terminal_.output_error()) fail(message_for_errno(error), standard_output_place);
}

void Console::leave_terminal(std::string_view closing_text) {
  terminal_.finish(screen);
  if (!warnings_.empty()) terminal_.write_error(warnings_);
  // Emptied so that a second finish(), or a failure report after finish(), does not repeat the
  // warnings.
  warnings_.clear();
  write_plain(closing_text);
}

void Console::write_plain(std::string_view text) {
  if (!text.empty()) terminal_.write_plain(text);
}

void Console::report_failure(const Failure& failure, std::string_view program) {
  // Not finish(), which would throw again from inside the report when standard output has failed.
  leave_terminal({});
  terminal_.write_error("\n" + failure.message() + " in " + std::string(program) + " " + failure.place() + "\n");
  if (!terminal_.interactive()) return;
  terminal_.write_plain("\nHit any key to return to system");
  terminal_.discard_typed_keys();
  terminal_.read_key(KeyWait::for_key);
  terminal_.write_plain("\n");
}

}  // namespace cst

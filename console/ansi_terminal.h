#pragma once
// The real terminal: the visible page drawn with VT/ANSI sequences (no alternate
// screen, so what the program leaves stays after it ends) and keys read raw from the
// keyboard.

#include <termios.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace cst {

struct TerminalSize {
  int rows = Screen::rows;
  int columns = Screen::columns;
};

// The size of the terminal on `fd`; nothing when `fd` is not a terminal. A terminal that
// reports no size counts as 80 x 25.
std::optional<TerminalSize> terminal_size(int fd);

// Writes all of `bytes`, resuming after signals; a terminal that has gone away is ignored.
void write_all(int fd, std::string_view bytes);

// Works out the bytes that bring the terminal from what it shows to a screen's visible
// page: only the cells that look different, a cursor move only where the next cell is
// not where the cursor stands, a colour only where it changes.
class FramePainter {
 public:
  // The first update clears the terminal and draws every cell of the rows and columns
  // of the page that fit in `size`.
  FramePainter(TerminalSize size, bool utf8) : utf8_(utf8), size_(size) {}

  // The bytes that show the visible page and the cursor of `screen`.
  std::string update(const Screen& screen);
  // The terminal was resized and its contents are lost: the next drawing clears it and
  // draws every cell.
  void resize(TerminalSize size);
  // The bytes that draw the last page again; none before the first update.
  std::string repaint();
  // The bytes that leave the terminal to the shell: colours reset, the cursor at the
  // start of the line below the last row used, and shown.
  std::string leave() const;

 private:
  struct Frame {
    std::array<Cell, Screen::rows * Screen::columns> cells{};
    int cursor_row = 1;
    int cursor_column = 1;
  };
  std::string draw(const Frame& wanted);
  void move_to(std::string& out, int row, int column);
  void paint(std::string& out, const Cell& cell);
  int shown_rows() const;
  int shown_columns() const;

  bool utf8_;
  TerminalSize size_;
  bool whole_ = true;
  bool drawn_ = false;
  Frame shown_;
  bool cursor_known_ = false;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  std::optional<Cell> colour_;  // the colours the terminal writes in, when known
};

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
  termios saved_mode_{};
  KeyDecoder decoder_;
};

class AnsiTerminal : public Terminal {
 public:
  // Draws on `out_fd`, reads keys from `in_fd`; the terminal becomes raw at once.
  AnsiTerminal(int in_fd, int out_fd, bool utf8);
  // Leaves the terminal as found when finish() never came.
  ~AnsiTerminal() override;

  void present(const Screen& screen) override;
  std::optional<std::string> read_key(bool wait) override;
  bool input_ended() const override { return input_.at_end(); }
  void discard_typed_keys() override { input_.discard_typed_keys(); }
  void finish(const Screen& screen) override;
  void write_plain(std::string_view text) override;
  void write_error(std::string_view text) override;
  bool interactive() const override { return interactive_; }

 private:
  void send(const std::string& bytes);
  void redraw_after_resize();
  void leave();

  int out_fd_;
  bool utf8_;
  bool interactive_;
  FramePainter painter_;
  TerminalInput input_;
  bool finished_ = false;
};

// The process-wide part that open_terminal's signal handlers use. Kept in static
// storage: a handler only write()s and tcsetattr()s it.
namespace terminal_restore {
// The input mode to put back on `fd`; nullptr forgets it.
void keep_input_mode(int fd, const termios* mode);
// The bytes that leave the terminal on `fd` to the shell.
void keep_leave_sequence(int fd, std::string_view bytes);
// Puts back what was kept (async-signal-safe).
void restore() noexcept;
// Readable after a resize; -1 before the handlers are installed.
int wake_fd();
// Whether the terminal was resized since the last call.
bool take_resize();
}  // namespace terminal_restore

}  // namespace cst

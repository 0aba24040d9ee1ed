#pragma once
// The real terminal: the visible page drawn with VT/ANSI sequences (no alternate
// screen, so what the program leaves stays after it ends) and keys read raw from the
// keyboard.

#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/frame_painter.h"
#include "console/terminal.h"
#include "console/terminal_input.h"

namespace cst {

class AnsiTerminal : public Terminal {
 public:
  // Draws on `out_fd`, reads keys from `in_fd`; the terminal becomes raw at once.
  AnsiTerminal(int in_fd, int out_fd, GlyphSet glyphs);
  // Leaves the terminal as found when finish() never came.
  ~AnsiTerminal() override;

  void present(const Screen& screen) override;
  std::optional<std::string> read_key(KeyWait wait) override;
  bool input_ended() const override { return input_.at_end(); }
  void discard_typed_keys() override { input_.discard_typed_keys(); }
  void finish(const Screen& screen) override;
  void write_plain(std::string_view text) override;
  void write_error(std::string_view text) override;
  bool interactive() const override { return interactive_; }
  int output_error() const override { return output_error_; }

 private:
  void send(const std::string& bytes);
  void redraw_after_resize();
  void leave();

  int out_fd_;
  int output_error_ = 0;
  GlyphSet glyphs_;
  bool interactive_;
  FramePainter painter_;
  TerminalInput input_;
  bool finished_ = false;
};

}  // namespace cst

#pragma once
// Plain text where standard output is not a terminal (the ranking program from cron, or
// piped) or one too small: no control sequences, only the screen's text at the end.

#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal.h"
#include "console/terminal_input.h"

namespace cst {

class PlainTerminal : public Terminal {
 public:
  // Writes to `out_fd`; keys come from `in_fd`, raw only while one is read; `wake_fd`
  // (or -1) becomes readable when a signal wants the reader's attention.
  PlainTerminal(int in_fd, int out_fd, GlyphSet glyphs, int wake_fd);

  void present(const Screen&) override {}
  std::optional<std::string> read_key(KeyWait wait) override { return input_.read_key(wait); }
  bool input_ended() const override { return input_.at_end(); }
  void discard_typed_keys() override { input_.discard_typed_keys(); }
  void finish(const Screen& screen) override;
  void write_plain(std::string_view text) override;
  void write_error(std::string_view text) override;
  bool interactive() const override { return interactive_; }
  int output_error() const override { return output_error_; }

 private:
  int out_fd_;
  int output_error_ = 0;
  GlyphSet glyphs_;
  bool interactive_;
  bool finished_ = false;
  TerminalInput input_;
};

}  // namespace cst

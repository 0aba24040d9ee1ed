/*
 * Draws screens by sending the painter's bytes to the output descriptor and reads keys from the
 * input one, until the terminal is left. Drawing and repainting go through send(), which registers
 * the painter's current leave sequence anew after the bytes have been written. leave() runs at
 * most once, from finish() or the destructor; after it drawing stops, while plain text can still
 * be written.
 */
#include "console/ansi_terminal.h"

#include <unistd.h>

#include "console/terminal_device.h"
#include "console/terminal_restore.h"
#include "console/text_output.h"

namespace cst {

namespace {

// The size to draw for: 80 x 25 where the output reports none.
TerminalSize painted_size(int fd) { return terminal_size(fd).value_or(TerminalSize{}); }

}  // namespace

AnsiTerminal::AnsiTerminal(int in_fd, int out_fd, GlyphSet glyphs)
    : out_fd_(out_fd),
      glyphs_(glyphs),
      interactive_(is_terminal(in_fd) && is_terminal(out_fd)),
      painter_(painted_size(out_fd), glyphs),
      input_(in_fd, terminal_restore::wake_fd()) {
  input_.enter_raw_mode();
  terminal_restore::keep_leave_sequence(out_fd_, painter_.leave());
}

AnsiTerminal::~AnsiTerminal() {
  if (!finished_) leave();
}

void AnsiTerminal::present(const Screen& screen) {
  if (finished_) return;
  if (terminal_restore::take_resize()) painter_.resize(painted_size(out_fd_));
  send(painter_.update(screen));
}

std::optional<std::string> AnsiTerminal::read_key(KeyWait wait) {
  return input_.read_key(wait, [this] { redraw_after_resize(); });
}

void AnsiTerminal::redraw_after_resize() {
  // finished_ is tested first, so a resize that comes after leaving is not taken here.
  if (finished_ || !terminal_restore::take_resize()) return;
  painter_.resize(painted_size(out_fd_));
  send(painter_.repaint());
}

void AnsiTerminal::finish(const Screen& screen) {
  if (finished_) return;
  // The last picture has to go out before leave(), as present() draws nothing once finished_ is
  // set.
  present(screen);
  leave();
}

void AnsiTerminal::write_plain(std::string_view text) {
  write_to_terminal(out_fd_, plain_text(text, glyphs_), output_error_);
}

void AnsiTerminal::write_error(std::string_view text) {
  // No error slot is passed, so a failed write to standard error does not show up in
  // output_error().
  write_to_terminal(STDERR_FILENO, plain_text(text, glyphs_));
}

void AnsiTerminal::send(const std::string& bytes) {
  write_to_terminal(out_fd_, bytes, output_error_);
  terminal_restore::keep_leave_sequence(out_fd_, painter_.leave());
}

void AnsiTerminal::leave() {
  write_to_terminal(out_fd_, painter_.leave(), output_error_);
  input_.leave_raw_mode();
  terminal_restore::keep_leave_sequence(out_fd_, {});
  finished_ = true;
}

}  // namespace cst

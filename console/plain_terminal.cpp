#include "console/plain_terminal.h"

#include <unistd.h>

#include "console/terminal_device.h"
#include "console/text_output.h"

namespace cst {

PlainTerminal::PlainTerminal(int in_fd, int out_fd, GlyphSet glyphs, int wake_fd)
    : out_fd_(out_fd),
      glyphs_(glyphs),
      interactive_(is_terminal(in_fd) && is_terminal(out_fd)),
      input_(in_fd, wake_fd) {}

void PlainTerminal::finish(const Screen& screen) {
  if (finished_) return;
  finished_ = true;
  write_to_terminal(out_fd_, screen_text(screen, glyphs_), output_error_);
}

void PlainTerminal::write_plain(std::string_view text) {
  write_to_terminal(out_fd_, plain_text(text, glyphs_), output_error_);
}

void PlainTerminal::write_error(std::string_view text) {
  write_to_terminal(STDERR_FILENO, plain_text(text, glyphs_));
}

}  // namespace cst

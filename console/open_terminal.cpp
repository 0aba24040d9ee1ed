#include "console/open_terminal.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "console/ansi_terminal.h"
#include "console/plain_terminal.h"
#include "console/terminal_device.h"
#include "console/terminal_restore.h"
#include "console/text_output.h"

namespace cst {

std::unique_ptr<Terminal> open_terminal(TerminalNeed need, std::string_view program) {
  std::optional<std::string> refusal = size_refusal(program, terminal_size(STDOUT_FILENO));
  if (!refusal) refusal = terminal_type_refusal(program);
  if (!refusal && !terminal_restore::enter_vt_output(STDOUT_FILENO)) {
    refusal = std::string(program) + " needs a console that takes VT sequences (Windows 10 or later).\n";
  }
  if (refusal && need == TerminalNeed::full_screen) {
    write_to_terminal(STDERR_FILENO, *refusal);
    return nullptr;
  }
  // After the switch to VT output: a Windows console then writes UTF-8.
  const GlyphSet glyphs = locale_glyphs();
  terminal_restore::install_handlers();
  if (refusal) return std::make_unique<PlainTerminal>(STDIN_FILENO, STDOUT_FILENO, glyphs, terminal_restore::wake_fd());
  return std::make_unique<AnsiTerminal>(STDIN_FILENO, STDOUT_FILENO, glyphs);
}

}  // namespace cst

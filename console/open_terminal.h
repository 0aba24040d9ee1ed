#pragma once
// Choosing the terminal of a program: the real one, or plain text where standard output
// is not a terminal, one too small, one that TERM calls dumb or does not name, or a
// Windows console without VT sequences.

#include <memory>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal.h"

namespace cst {

enum class TerminalNeed {
  // The ranking program: asks nothing, falls back to plain text when there is no
  // terminal of at least 80 x 24 that takes VT sequences.
  progress,
  // The editor: refuses to start, with a message on standard error, without a terminal
  // of at least 80 x 24 that takes VT sequences.
  full_screen,
};

// The terminal for this process, or nullptr when `need` cannot be met (the message has
// been printed). Installs the handlers that restore the terminal and remove the text
// file writer's temporary file on Ctrl-C (exit 130), SIGTERM and SIGHUP (on Windows
// Ctrl-C, Ctrl-Break and a closed console).
std::unique_ptr<Terminal> open_terminal(TerminalNeed need, std::string_view program);

// UTF-8 glyphs when the user's locale writes UTF-8, else ASCII stand-ins; the program's
// own locale stays as it was. On Windows a console decides by its output code page; a
// file or a pipe gets UTF-8.
GlyphSet locale_glyphs();

}  // namespace cst

#include "console/open_terminal.h"

#include <windows.h>

#include "console/terminal_device.h"

namespace cst {

// Text that does not go to a console (a file, a pipe) is written as UTF-8; a console
// shows it only when its output code page is UTF-8.
GlyphSet locale_glyphs() {
  return !is_terminal(1) || ::GetConsoleOutputCP() == CP_UTF8 ? GlyphSet::utf8 : GlyphSet::ascii;
}

}  // namespace cst

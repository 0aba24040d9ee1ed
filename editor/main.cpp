// colorcst: the colour-scheme editor of the caller standings screen.

#include "common/failure.h"
#include "console/console.h"
#include "console/terminal.h"
#include "editor/editor.h"

int main() {
  auto terminal = cst::open_terminal(cst::TerminalNeed::full_screen, "colorcst");
  if (!terminal) return 1;
  cst::Console console(*terminal);
  try {
    cst::run_editor(console);
  } catch (const cst::Failure& f) {
    console.report_failure(f, "colorcst");
    return 1;
  }
  console.finish();
  return 0;
}

// colorcst: the colour-scheme editor of the caller standings screen.

#include "common/command_line.h"
#include "console/console.h"
#include "console/terminal.h"
#include "editor/editor.h"

namespace {

constexpr cst::ProgramUsage usage{
    .name = "colorcst",
    .synopsis = "usage: colorcst\n",
    .summary = "Edits the display screen's colours in COLORCST.DAT here (terminal of 80 x 24).",
    .options = "",  // one line per option
};

}  // namespace

int main(int argc, char** argv) {
  // Nothing is read or written before the whole command line has been accepted.
  cst::Arguments arguments(argc, argv, usage);
  while (arguments.next()) arguments.refuse();  // each option takes one line here
  auto terminal = cst::open_terminal(cst::TerminalNeed::full_screen, usage.name);
  if (!terminal) return 1;
  cst::Console console(*terminal);
  return cst::edit_and_report(console, usage.name);
}

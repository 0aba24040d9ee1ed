// morcst: ranks the board's users and writes the display screen.

#include "common/command_line.h"
#include "console/console.h"
#include "console/terminal.h"
#include "ranker/run.h"

namespace {

constexpr cst::ProgramUsage usage{
    .name = "morcst",
    .synopsis = "usage: morcst\n",
    .summary = "Ranks the board's users and writes the display screen, as MORCST.CFG here says.",
    .options = "",  // one line per option
};

}  // namespace

int main(int argc, char** argv) {
  // Nothing is read or written before the whole command line has been accepted.
  cst::Arguments arguments(argc, argv, usage);
  while (arguments.next()) arguments.refuse();  // each option takes one line here
  auto terminal = cst::open_terminal(cst::TerminalNeed::progress, usage.name);
  if (!terminal) return 1;
  cst::Console console(*terminal);
  return cst::rank_and_report(console, usage.name);
}

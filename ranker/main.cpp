// morcst: ranks the board's users and writes the display screen.

#include <new>

#include "common/command_line.h"
#include "common/failure.h"
#include "console/console.h"
#include "console/open_terminal.h"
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
  try {
    cst::RunState state;
    cst::run_ranking(state, console);
    console.finish();
    return 0;
  } catch (const cst::Failure& failure) {
    console.report_failure(failure, usage.name);
  } catch (const std::bad_alloc&) {
    // Lines have no length limit, so a huge one can exhaust memory.
    console.report_failure(cst::Failure(cst::message::out_of_memory, "ranking"), usage.name);
  }
  return 1;
}

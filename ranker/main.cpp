// morcst: ranks the board's users and writes the display screen.

#include <new>

#include "common/failure.h"
#include "console/console.h"
#include "console/terminal.h"
#include "ranker/run.h"

int main() {
  auto terminal = cst::open_terminal(cst::TerminalNeed::progress, "morcst");
  if (!terminal) return 1;
  cst::Console console(*terminal);
  try {
    cst::RunState state;
    cst::run_ranking(state, console);
    console.finish();
    return 0;
  } catch (const cst::Failure& failure) {
    console.report_failure(failure, "morcst");
  } catch (const std::bad_alloc&) {
    // Lines have no length limit, so a huge one can exhaust memory.
    console.report_failure(cst::Failure(cst::message::out_of_memory, "ranking"), "morcst");
  }
  return 1;
}

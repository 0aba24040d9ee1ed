// morcst: ranks the board's users and writes the display screen.

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "common/command_line.h"
#include "common/failure.h"
#include "console/console.h"
#include "console/open_terminal.h"
#include "ranker/run.h"

namespace {

constexpr cst::ProgramUsage usage{
    .name = "morcst",
    .synopsis = "usage: morcst [-C DIR]\n",
    .summary = "Ranks the board's users and writes the display screen, as MORCST.CFG here says.",
    .options = "  -C DIR       work in DIR instead of the current directory\n",
};

}  // namespace

int main(int argc, char** argv) {
  // Nothing is read or written before the whole command line has been accepted.
  cst::Arguments arguments(argc, argv, usage);
  std::optional<std::string> directory;
  while (arguments.next()) {
    if (auto value = arguments.value_of("-C")) directory = std::move(value);
    else arguments.refuse();
  }
  if (directory && !cst::enter_directory(*directory, usage)) return 1;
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

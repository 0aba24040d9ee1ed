// morcst: ranks the board's users and writes the display screen.

#include <optional>
#include <string>
#include <utility>

#include "common/command_line.h"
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
  return cst::rank_and_report(console, usage.name);
}

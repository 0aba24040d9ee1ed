// colorcst: the colour-scheme editor of the caller standings screen.

#include <optional>
#include <string>
#include <utility>

#include "common/system/command_line.h"
#include "console/console.h"
#include "console/open_terminal.h"
#include "editor/editor.h"

namespace {

constexpr cst::ProgramUsage usage{
    .name = "colorcst",
    .synopsis = "usage: colorcst [-C DIR]\n",
    .summary = "Edits the display screen's colours in COLORCST.DAT here (terminal of 80 x 24).",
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
  auto terminal = cst::open_terminal(cst::TerminalNeed::full_screen, usage.name);
  if (!terminal) return 1;
  cst::Console console(*terminal);
  return cst::edit_and_report(console, usage.name);
}

#pragma once
// Which colours the terminal view shows: what its options ask for, and where they leave
// it to the conventions that terminals and their users set in the environment. Colours
// by themselves go only to a terminal that says it takes them (not TERM=dumb, and on
// Linux not without a TERM) and not when the user wants none (NO_COLOR set and not
// empty); they are the VGA colours where the terminal says it shows 24-bit colour
// (COLORTERM truecolor or 24bit), else the terminal's 16.

#include "bbsview/options.h"
#include "bbsview/terminal_renderer.h"

namespace cst {

// The variables that the choice looks at; nullptr for one that is not set.
struct ColourEnvironment {
  const char* term = nullptr;
  const char* no_color = nullptr;
  const char* colorterm = nullptr;
};

// This process's.
ColourEnvironment colour_environment();

// `to_terminal`: the view goes to a terminal.
TerminalColours terminal_colours(const ViewOptions& options, bool to_terminal, const ColourEnvironment& environment);

}  // namespace cst

/*
 * Decides in two steps, first whether colours are shown at all and then which set. In both, an
 * explicit option settles the matter before the environment is looked at. The variables come in as
 * an argument, so that a test can give its own.
 */
#include "bbsview/terminal_colours.h"

#include <cstdlib>
#include <string_view>

namespace cst {

namespace {

bool is_set(const char* value) { return value && *value; }

bool equals(const char* value, std::string_view text) { return value && text == value; }

// A Windows console has no TERM and takes colour sequences.
bool terminal_takes_colours(const char* term) {
#ifdef _WIN32
  // Only an unset TERM counts as a console; an empty one falls through and gives no colours.
  if (!term) return true;
#endif
  return is_set(term) && !equals(term, "dumb");
}

bool colours_wanted(ColourChoice choice, bool to_terminal, const ColourEnvironment& environment) {
  if (choice != ColourChoice::automatic) return choice == ColourChoice::always;
  return to_terminal && terminal_takes_colours(environment.term) && !is_set(environment.no_color);
}

bool vga_wanted(PaletteChoice palette, const ColourEnvironment& environment) {
  if (palette != PaletteChoice::automatic) return palette == PaletteChoice::vga;
  return equals(environment.colorterm, "truecolor") || equals(environment.colorterm, "24bit");
}

}  // namespace

// The pointers are getenv's own, so a later change of the environment can make them invalid.
ColourEnvironment colour_environment() {
  return {.term = std::getenv("TERM"), .no_color = std::getenv("NO_COLOR"), .colorterm = std::getenv("COLORTERM")};
}

TerminalColours terminal_colours(const ViewOptions& options, bool to_terminal, const ColourEnvironment& environment) {
  if (!colours_wanted(options.colours, to_terminal, environment)) return TerminalColours::none;
  return vga_wanted(options.palette, environment) ? TerminalColours::vga : TerminalColours::sixteen;
}

}  // namespace cst

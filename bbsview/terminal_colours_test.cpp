/*
 * Runs a table of options and environments through terminal_colours and compares what it chooses.
 * The variables are passed in, so those of the process running the test play no part. Only the row
 * with automatic colours and no variables at all expects something different on Windows.
 */
#include "bbsview/terminal_colours.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

TEST(TerminalColours, FollowTheOptionsAndTheTerminalsConventions) {
  using enum TerminalColours;
  const struct {
    ColourChoice colours;
    PaletteChoice palette;
    bool to_terminal;
    // A variable that a row leaves out stays nullptr, which stands for unset, while "" is set but
    // empty. For TERM the difference matters on Windows, where unset gives colours and empty gives
    // none.
    ColourEnvironment environment;
    TerminalColours shown;
  } cases[] = {
      {ColourChoice::automatic, PaletteChoice::automatic, true, {.term = "xterm"}, sixteen},
      {ColourChoice::automatic, PaletteChoice::automatic, false, {.term = "xterm"}, none},
      {ColourChoice::automatic, PaletteChoice::automatic, true, {.term = "dumb"}, none},
      {ColourChoice::automatic, PaletteChoice::automatic, true, {.term = ""}, none},
#ifdef _WIN32
      {ColourChoice::automatic, PaletteChoice::automatic, true, {}, sixteen},  // a console
#else
      {ColourChoice::automatic, PaletteChoice::automatic, true, {}, none},
#endif
      {ColourChoice::automatic, PaletteChoice::automatic, true, {.term = "xterm", .no_color = "1"}, none},
      {ColourChoice::automatic, PaletteChoice::automatic, true, {.term = "xterm", .no_color = ""}, sixteen},
      {ColourChoice::always, PaletteChoice::automatic, false, {.term = "dumb", .no_color = "1"}, sixteen},
      {ColourChoice::never, PaletteChoice::vga, true, {.term = "xterm", .colorterm = "truecolor"}, none},
      {ColourChoice::automatic, PaletteChoice::automatic, true, {.term = "xterm", .colorterm = "truecolor"}, vga},
      {ColourChoice::always, PaletteChoice::automatic, false, {.colorterm = "24bit"}, vga},
      {ColourChoice::automatic, PaletteChoice::automatic, true, {.term = "xterm", .colorterm = "yes"}, sixteen},
      {ColourChoice::automatic, PaletteChoice::terminal, true, {.term = "xterm", .colorterm = "truecolor"}, sixteen},
      {ColourChoice::always, PaletteChoice::vga, false, {}, vga},
  };
  for (const auto& c : cases) {
    // Made anew for each row, so that no choice carries over from the row before.
    ViewOptions options;
    options.colours = c.colours;
    options.palette = c.palette;
    const ColourEnvironment& e = c.environment;
    // The message replaces an unset variable by a text, because streaming a null char pointer is
    // undefined behaviour.
    EXPECT_EQ(terminal_colours(options, c.to_terminal, e), c.shown)
        << "colours " << static_cast<int>(c.colours) << ", palette " << static_cast<int>(c.palette) << ", "
        << (c.to_terminal ? "to a terminal" : "not to a terminal") << ", TERM " << (e.term ? e.term : "(unset)")
        << ", NO_COLOR " << (e.no_color ? e.no_color : "(unset)") << ", COLORTERM "
        << (e.colorterm ? e.colorterm : "(unset)");
  }
}

}  // namespace
}  // namespace cst

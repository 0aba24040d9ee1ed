#pragma once
// The command line of bbsview.

#include <optional>
#include <string>

namespace cst {

enum class Format { terminal, ansi, html, text };
enum class ColourChoice { automatic, always, never };
enum class PaletteChoice { automatic, vga, terminal };

struct ViewOptions {
  Format format = Format::terminal;
  // For the terminal view: colours only to a terminal that shows them, always or never.
  ColourChoice colours = ColourChoice::automatic;
  // For the terminal view's colours: the VGA palette's own as 24-bit colours where the
  // terminal says it shows them, or the terminal's 16 colours; or either by hand.
  PaletteChoice palette = PaletteChoice::automatic;
  std::string path;                   // "-" is standard input
  std::optional<std::string> output;  // the file written in place of standard output
};

// The options, or the end of the program: --help and --version are answered, and an
// unknown argument, a second file or none is refused with the usage (exit code 2).
ViewOptions read_options(int argc, char** argv);

}  // namespace cst

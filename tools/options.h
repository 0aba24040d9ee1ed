#pragma once
// The command line of bbsview.

#include <string>

namespace cst {

enum class Format { terminal, ansi, html, text };
enum class ColourChoice { automatic, always, never };

struct ViewOptions {
  Format format = Format::terminal;
  // For the terminal view: colours only to a terminal, always or never.
  ColourChoice colours = ColourChoice::automatic;
  std::string path;  // "-" is standard input
};

// The options, or the end of the program: --help and --version are answered, and an
// unknown argument, a second file or none is refused with the usage (exit code 2).
ViewOptions read_options(int argc, char** argv);

}  // namespace cst

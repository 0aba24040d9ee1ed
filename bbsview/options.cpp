/*
 * Turns the command line into a ViewOptions in one pass from left to right. Each argument is tried
 * against the options in turn; words such as "html" are looked up in the tables of names, and what
 * matches nothing is refused. Options do not exclude one another here: a palette is accepted with
 * any format, and a later option overrides an earlier one of its kind.
 */
#include "bbsview/options.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "common/system/command_line.h"

namespace cst {

namespace {

constexpr ProgramUsage usage{
    "bbsview",
    "usage: bbsview [--format=ansi|html|text] [--color[=WHEN]] [--palette=vga|terminal]\n"
    "               [-o OUTPUT] FILE\n",
    "Shows a display-screen file (\"-\" reads standard input) as a caller of the board sees it,\n"
    "or writes it as ANSI art, as a web page or as plain text to standard output or OUTPUT.",
    "  --format=ansi   ANSI art in code page 437 with a SAUCE record, for boards and art viewers\n"
    "  --format=html   one standalone web page (UTF-8, no script) in the VGA colours\n"
    "  --format=text   plain UTF-8 text without colours; --plain is the same\n"
    "  --color[=WHEN]  colours in the terminal view: auto (only to a terminal, none with\n"
    "                  TERM=dumb or NO_COLOR; the default), always (--color alone) or never\n"
    "  --palette=vga   the terminal view's colours as the VGA shows them, in 24-bit colour\n"
    "                  (the default where COLORTERM is truecolor or 24bit)\n"
    "  --palette=terminal  the terminal's own 16 colours (the default elsewhere)\n"
    "  -o OUTPUT, --output=OUTPUT\n"
    "                  write the file OUTPUT in place of standard output: it is replaced only\n"
    "                  once all is written, and stays as it was after a failure\n",
};

// One row of a table that pairs a word of the command line with its enum value. The lookup deduces
// the table's length, so a new word needs only a new row.
template <typename Value>
struct Name {
  std::string_view text;
  Value value;
};

// Format::terminal has no word here: it is the default, and is kept only when no format option is
// given.
constexpr Name<Format> formats[] = {{"ansi", Format::ansi}, {"html", Format::html}, {"text", Format::text}};
constexpr Name<ColourChoice> colour_choices[] = {
    {"auto", ColourChoice::automatic}, {"always", ColourChoice::always}, {"never", ColourChoice::never}};
// The automatic palette has no word either, unlike the automatic colours, so "--palette=auto" is
// refused.
constexpr Name<PaletteChoice> palettes[] = {{"vga", PaletteChoice::vga}, {"terminal", PaletteChoice::terminal}};

// The value that `text` names in `names`, or the refusal of the argument.
template <typename Value, std::size_t count>
Value named_or_refused(const Arguments& arguments, const Name<Value> (&names)[count], std::string_view text) {
  for (const auto& name : names)
    if (name.text == text) return name.value;
  // There is no value to return here: the refusal ends the program.
  arguments.refuse();
}

// Both spellings of the output option give the same value; it is empty when the current argument
// is neither.
std::optional<std::string> output_value(Arguments& arguments) {
  if (auto value = arguments.value_of("-o")) return value;
  return arguments.value_of("--output");
}

}  // namespace

// Fields start with their defaults, and each argument changes at most one of them. "--format=html
// --plain" therefore ends as text, and "--plain --format=html" as a web page.
ViewOptions read_options(int argc, char** argv) {
  ViewOptions options;
  Arguments arguments(argc, argv, usage);
  while (arguments.next()) {
    if (arguments.is("--plain")) {
      options.format = Format::text;
    } else if (arguments.is("--color")) {
      // The bare option means always; a value given with it is handled by the next branch.
      options.colours = ColourChoice::always;
    } else if (const auto choice = arguments.value_of("--color")) {
      options.colours = named_or_refused(arguments, colour_choices, *choice);
    } else if (const auto format = arguments.value_of("--format")) {
      options.format = named_or_refused(arguments, formats, *format);
    } else if (const auto palette = arguments.value_of("--palette")) {
      options.palette = named_or_refused(arguments, palettes, *palette);
    } else if (auto output = output_value(arguments)) {
      // The branch is entered for any value present, even an empty one, which could name no file.
      if (output->empty()) arguments.refuse();
      options.output = std::move(output);
    } else if (arguments.is_operand() && options.path.empty()) {
      // An empty path marks that no FILE was taken yet, so a second operand falls through to the
      // refusal below.
      options.path = arguments.current();
    } else {
      arguments.refuse();
    }
  }
  if (options.path.empty()) arguments.refuse_missing("FILE");
  return options;
}

}  // namespace cst

/*
 * Streams a screen from input to standard output without holding the whole file. Each piece goes
 * through the ColourCodeReader to the renderer chosen by the format, which appends to the shared
 * string `out`; write_out then empties that string before the next piece.
 */
#include "tools/view.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "common/binary_mode.h"
#include "common/failure.h"
#include "console/open_terminal.h"
#include "tools/ansi_art_renderer.h"
#include "tools/colour_codes.h"
#include "tools/html_renderer.h"
#include "tools/sauce.h"
#include "tools/screen_input.h"
#include "tools/terminal_renderer.h"

namespace cst {

namespace {

bool colours_wanted(ColourChoice choice) {
  // With the automatic choice, output sent to a file or a pipe has no colours.
  if (choice == ColourChoice::automatic) return ::isatty(STDOUT_FILENO) == 1;
  return choice == ColourChoice::always;
}

std::unique_ptr<Renderer> renderer_for(const ViewOptions& options, const ScreenInput& input, std::string& out) {
  switch (options.format) {
    case Format::ansi: return std::make_unique<AnsiArtRenderer>(out, sauce_date(input.modified()));
    case Format::html: return std::make_unique<HtmlRenderer>(out);
    // Fixed values replace the colour choice and the locale test of the terminal view, so this
    // format does not depend on where the output goes.
    case Format::text: return std::make_unique<TerminalRenderer>(out, false, true);
    case Format::terminal: break;
  }
  return std::make_unique<TerminalRenderer>(out, colours_wanted(options.colours), locale_is_utf8());
}

// Writes out what the renderer made and empties it for the next piece.
void write_out(std::string& out) {
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size())
    fail(message_for_errno(errno), "writing the screen");
  out.clear();
}

}  // namespace

void view_screen(const ViewOptions& options) {
  use_binary_mode(STDOUT_FILENO);
  ScreenInput input(options.path);
  std::string out;
  const auto renderer = renderer_for(options, input, out);
  ColourCodeReader reader(*renderer);
  for (std::string_view piece = input.read(); !piece.empty(); piece = input.read()) {
    reader.feed(piece);
    write_out(out);
  }
  // The end of the input can release text still held back, as the HTML page is until its title is
  // decided, so `out` is written once more after this.
  reader.finish();
  write_out(out);
  if (std::fflush(stdout) != 0) fail(message_for_errno(errno), "writing the screen");
}

}  // namespace cst

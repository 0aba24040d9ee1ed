/*
 * Carries a screen from its input through the colour-code reader and the renderer of the chosen
 * format to a file or standard output. The renderer appends to one shared string, which is written
 * out and emptied after each piece, so the output need not be held whole.
 */
#include "bbsview/view.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bbsview/ansi_art_renderer.h"
#include "common/board/colour_codes.h"
#include "bbsview/html_renderer.h"
#include "bbsview/sauce.h"
#include "bbsview/screen_input.h"
#include "bbsview/terminal_colours.h"
#include "bbsview/terminal_renderer.h"
#include "common/system/binary_mode.h"
#include "common/system/failure.h"
#include "common/text/text_file_writer.h"
#include "console/open_terminal.h"

namespace cst {

namespace {

std::unique_ptr<Renderer> renderer_for(const ViewOptions& options, const ScreenInput& input, std::string& out) {
  switch (options.format) {
    case Format::ansi: return std::make_unique<AnsiArtRenderer>(out, sauce_date(input.modified()));
    case Format::html: return std::make_unique<HtmlRenderer>(out);
    case Format::text: return std::make_unique<TerminalRenderer>(out, TerminalColours::none, GlyphSet::utf8);
    case Format::terminal: break;
  }
  // With an output file the view does not go to the terminal, even when standard output is one.
  const bool to_terminal = !options.output && ::isatty(STDOUT_FILENO) == 1;
  return std::make_unique<TerminalRenderer>(out, terminal_colours(options, to_terminal, colour_environment()),
                                            locale_glyphs());
}

// Writes out what the renderer made, to the file of -o or to standard output, and
// empties it for the next piece.
void write_out(std::string& out, std::optional<TextFileWriter>& file) {
  if (file) {
    file->write_bytes(out);
  } else if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
    fail(message_for_errno(errno), "writing the screen");
  }
  // The renderer keeps a reference to this string, so it is emptied in place. It may be empty
  // already, as while the HTML page is held back; writing nothing then counts as success.
  out.clear();
}

}  // namespace

void view_screen(const ViewOptions& options) {
  ScreenInput input(options.path);
  // After the input, so that a screen that cannot be opened is reported before anything
  // is made.
  std::optional<TextFileWriter> file;
  if (options.output) {
    file.emplace(*options.output);
  } else {
    // Keeps the system from translating line ends, which would change the CR LF of ANSI art.
    use_binary_mode(STDOUT_FILENO);
  }
  std::string out;
  const auto renderer = renderer_for(options, input, out);
  ColourCodeReader reader(*renderer);
  for (std::string_view piece = input.read(); !piece.empty(); piece = input.read()) {
    reader.feed(piece);
    write_out(out, file);
  }
  // Finishing releases what the reader held back, such as half a colour code, and adds the
  // renderer's ending, so one more write must follow.
  reader.finish();
  write_out(out, file);
  if (file) {
    // Comes last, so a failure while reading or writing leaves the function before the commit.
    file->commit();
  } else if (std::fflush(stdout) != 0) {
    // Output may still sit in the stream's buffer, so a full disk may show only at the flush.
    fail(message_for_errno(errno), "writing the screen");
  }
}

}  // namespace cst

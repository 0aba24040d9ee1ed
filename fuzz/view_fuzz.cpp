// bbsview's renderers: whatever the screen holds, no control byte of it reaches the
// output (only the renderers' own colour sequences, line ends and the SAUCE record do),
// and the output does not depend on how the screen was cut into pieces.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bbsview/ansi_art_renderer.h"
#include "bbsview/html_renderer.h"
#include "testing/colour_code_reading.h"
#include "bbsview/terminal_renderer.h"
#include "fuzz/fuzz_support.h"

namespace cst {
namespace {

constexpr std::size_t sauce_trailer = 1 + 128;  // Ctrl-Z and the record

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The output without the renderer's own SGR sequences (ESC [ digits and ; then m).
std::string without_colour_sequences(std::string_view output) {
  std::string kept;
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output[at] == '\x1B' && at + 1 < output.size() && output[at + 1] == '[') {
      std::size_t end = at + 2;
      while (end < output.size() && (std::isdigit(static_cast<unsigned char>(output[end])) || output[end] == ';')) ++end;
      fuzz::require(end < output.size() && output[end] == 'm', "an escape is only a colour sequence");
      at = end;
      continue;
    }
    kept.push_back(output[at]);
  }
  return kept;
}

void require_no_control_bytes(std::string_view output) {
  for (const char byte : without_colour_sequences(output)) {
    fuzz::require(byte == '\r' || byte == '\n' || !is_control(static_cast<unsigned char>(byte)),
                  "no control byte reaches the output");
  }
}

template <typename SomeRenderer, typename... Settings>
std::string checked_render(std::string_view screen, std::size_t piece_size, Settings... settings) {
  const std::string whole = test::rendered<SomeRenderer>(screen, settings...);
  fuzz::require(test::rendered_in_pieces<SomeRenderer>(screen, piece_size, settings...) == whole,
                "the output does not depend on the pieces");
  return whole;
}

}  // namespace
}  // namespace cst

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece_size = 1 + data[0] % 64;
  const std::string_view screen = cst::fuzz::text_of(data + 1, size - 1);

  for (const auto colours : {cst::TerminalColours::sixteen, cst::TerminalColours::vga}) {
    cst::require_no_control_bytes(cst::checked_render<cst::TerminalRenderer>(screen, piece_size, colours, cst::GlyphSet::utf8));
  }
  cst::require_no_control_bytes(
      cst::checked_render<cst::TerminalRenderer>(screen, piece_size, cst::TerminalColours::none, cst::GlyphSet::ascii));
  cst::require_no_control_bytes(cst::checked_render<cst::HtmlRenderer>(screen, piece_size));

  const std::string art = cst::checked_render<cst::AnsiArtRenderer>(screen, piece_size, std::string("20261220"));
  cst::fuzz::require(art.size() >= cst::sauce_trailer && art[art.size() - cst::sauce_trailer] == '\x1A',
                     "the art ends with Ctrl-Z and a SAUCE record");
  cst::require_no_control_bytes(std::string_view(art).substr(0, art.size() - cst::sauce_trailer));
  return 0;
}

#pragma once
// Runs a screen through the colour-code reader into a renderer, in pieces of
// `piece_size` bytes, and gives what the renderer wrote.

#include <string>
#include <string_view>
#include <utility>

#include "common/board/colour_codes.h"

namespace cst::test {

template <typename SomeRenderer, typename... Settings>
std::string rendered_in_pieces(std::string_view screen, std::size_t piece_size, Settings&&... settings) {
  std::string out;
  SomeRenderer renderer(out, std::forward<Settings>(settings)...);
  ColourCodeReader reader(renderer);
  for (std::size_t at = 0; at < screen.size(); at += piece_size) reader.feed(screen.substr(at, piece_size));
  reader.finish();
  return out;
}

template <typename SomeRenderer, typename... Settings>
std::string rendered(std::string_view screen, Settings&&... settings) {
  return rendered_in_pieces<SomeRenderer>(screen, screen.size() + 1, std::forward<Settings>(settings)...);
}

}  // namespace cst::test

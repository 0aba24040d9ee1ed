#pragma once
// The screen as an ANSI art file: code page 437 bytes, SGR colour sequences (bright
// colours as bold and the base colour, blinking as 5), CR LF line ends; after a reset,
// Ctrl-Z and the SAUCE record with the board's name as the title, when the screen
// shows it, and the number of lines. The only control bytes are its own.

#include <cstdint>
#include <optional>
#include <string>

#include "bbsview/board_name.h"
#include "bbsview/renderer.h"

namespace cst {

class AnsiArtRenderer : public Renderer {
 public:
  // `date` is the SAUCE date, CCYYMMDD.
  AnsiArtRenderer(std::string& out, std::string date) : out_(out), date_(std::move(date)) {}

  void text(std::string_view characters, Colour colour) override;
  void line_end() override;
  void finish() override;

 private:
  void put(std::string_view bytes);

  std::string& out_;
  std::string date_;
  std::optional<Colour> shown_;
  BoardNameFinder board_name_;
  std::uint64_t file_size_ = 0;
  std::uint64_t lines_ = 0;
  bool line_open_ = false;
};

}  // namespace cst

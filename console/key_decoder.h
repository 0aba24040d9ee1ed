#pragma once
// Turns the bytes a terminal sends for typed keys into DOS keys: one character, or NUL
// and the scan code for the keys with an extended code (arrows, Home, End, PgUp, PgDn,
// Ins, Del, F1-F12). Escape sequences of both forms (ESC [ and ESC O), with or without
// modifiers, give the plain key; sequences without a DOS key are swallowed whole.
// Backspace (127) gives 8, UTF-8 characters their code page 437 byte (or nothing).

#include <optional>
#include <string>
#include <string_view>

namespace cst {

class KeyDecoder {
 public:
  void feed(std::string_view bytes) { buffer_ += bytes; }
  // The next whole key of the bytes fed so far; nothing when they are used up or end
  // in a sequence that more bytes may complete.
  std::optional<std::string> next_key();
  // Whether bytes are held back waiting for the rest of a sequence.
  bool waiting() const { return !buffer_.empty(); }
  // No more bytes came in time, after next_key() gave nothing: a lone Esc becomes key
  // 27, any other unfinished sequence is dropped.
  std::optional<std::string> time_out();
  void clear() { buffer_.clear(); }

 private:
  std::string buffer_;
};

}  // namespace cst

#pragma once
// The one rule for the lines of a text, which every reader of lines follows. A line ends
// at CR LF, at a CR alone or at an LF alone, so that files written on DOS and on Linux
// read alike. A NUL byte is dropped from its line, yet stands between a CR and an LF as
// any byte would, and after the last line end makes a line of its own. A Ctrl-Z byte (26)
// ends the text, and the end of the text ends a last line that has no line end.

#include <algorithm>
#include <cstring>
#include <string_view>

namespace cst {

inline constexpr char end_of_text_mark = 26;  // Ctrl-Z

// The text before its first Ctrl-Z.
std::string_view before_end_mark(std::string_view text);

// Cuts a text into its lines. The text comes whole or in pieces, as a reader fills its
// buffer again and again, each piece cut at a Ctrl-Z already. Every stop is found with a
// memchr jump, and no byte is searched twice for the same kind of stop, so that a piece
// costs little more than a search of it.
class LineSplitter {
 public:
  enum class Stop {
    line_end,   // the line ends
    nul,        // a NUL, dropped; the line goes on after it
    piece_end,  // the line goes on in the next piece, or ends with the text
  };
  // Bytes of one line, up to a stop.
  struct Stretch {
    std::string_view bytes;
    Stop stop;
  };

  // Goes on with the next piece of the text, once the one before is used up. An LF at its
  // start belongs to a CR that ended the piece before.
  void start_piece(std::string_view piece);
  bool piece_used_up() const { return at_ == end_; }
  // The line's bytes from here to the next stop, which is then passed; only while the
  // piece is not used up. Always inline, as it runs once or twice for every line read:
  // the call would cost as much as the rest.
  [[gnu::always_inline]] Stretch next_stretch() {
    if (next_cr_ < at_) next_cr_ = next('\r', at_);
    if (next_lf_ < at_) next_lf_ = next('\n', at_);
    if (next_nul_ < at_) next_nul_ = next('\0', at_);
    const char* stop = std::min(std::min(next_cr_, next_lf_), next_nul_);
    const std::string_view bytes(at_, static_cast<std::size_t>(stop - at_));
    if (stop == end_) {
      at_ = end_;
      return {bytes, Stop::piece_end};
    }
    at_ = stop + 1;
    if (*stop == '\0') return {bytes, Stop::nul};
    if (*stop == '\r' && at_ != end_ && *at_ == '\n') ++at_;
    return {bytes, Stop::line_end};
  }
  // How many line ends the rest of the piece holds; the piece is then used up.
  std::size_t count_line_ends() {
    std::size_t ends = 0;
    while (!piece_used_up()) ends += next_stretch().stop == Stop::line_end;
    return ends;
  }
  // Once the text is used up: whether bytes follow its last line end, so that its end
  // ends one more line.
  bool in_line() const { return last_byte_ != '\r' && last_byte_ != '\n'; }

 private:
  // The next `byte` from `from` on, or the end of the piece.
  const char* next(char byte, const char* from) const {
    if (from == end_) return end_;
    const void* found = std::memchr(from, byte, static_cast<std::size_t>(end_ - from));
    return found ? static_cast<const char*>(found) : end_;
  }

  const char* at_ = nullptr;
  const char* end_ = nullptr;
  // Where the next CR, LF and NUL stand, or the end of the piece; searched again only
  // once the splitter has passed them.
  const char* next_cr_ = nullptr;
  const char* next_lf_ = nullptr;
  const char* next_nul_ = nullptr;
  // The last byte of the text so far, where a CR may have its LF in the next piece; an
  // LF before the text starts, as if a line had just ended.
  char last_byte_ = '\n';
};

}  // namespace cst

#include "common/board/colour_codes.h"

#include <gtest/gtest.h>

#include <optional>

#include "testing/colour_code_reading.h"

namespace cst {
namespace {

// Writes each run of one colour as "{foreground/background}" (with "*" when blinking)
// and its text, joining runs that follow one another in the same colour, and "$" for a
// line end.
class Recorder : public Renderer {
 public:
  explicit Recorder(std::string& out) : out_(out) {}
  void text(std::string_view characters, Colour colour) override {
    if (colour != last_) {
      out_ += "{" + std::to_string(colour.foreground) + "/" + std::to_string(colour.background) +
              (colour.blinking ? "*" : "") + "}";
    }
    out_ += characters;
    last_ = colour;
  }
  void line_end() override {
    out_ += "$";
    last_.reset();
  }
  void finish() override { out_ += "."; }

 private:
  std::string& out_;
  std::optional<Colour> last_;
};

TEST(ColourCodeReader, TurnsCodesIntoColoursOfTheRunsAfterThem) {
  struct Case {
    std::string_view screen;
    std::string_view runs;
  };
  const Case cases[] = {
      {"Hi", "{7/0}Hi."},  // a screen starts in light grey on black
      {"@X0FHi", "{15/0}Hi."},
      {"@X1eA@X1EB", "{14/1}AB."},  // the digits in either case
      {"@Xaf!@XAF", "{15/2*}!."},  // the ends of the lower-case digits
      {"@X8CA@XF0B@X70C", "{12/0*}A{0/7*}B{0/7}C."},  // a bright background blinks instead
      {"a@X01@X02b", "{7/0}a{2/0}b."},
      {"@X0F", "."},
      {"@X0@X", "{7/0}@X0@X."},
      {"@XG1@X1G@x01@ X01", "{7/0}@XG1@X1G@x01@ X01."},
      {"@@X0E!", "{7/0}@{14/0}!."},
  };
  for (const auto& c : cases) EXPECT_EQ(test::rendered<Recorder>(c.screen), c.runs) << c.screen;
}

TEST(ColourCodeReader, EndsALineAtCrLfAtCrAndAtLf) {
  struct Case {
    std::string_view screen;
    std::string_view runs;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", "{7/0}a${7/0}b$."}, {"a\rb\nc", "{7/0}a${7/0}b${7/0}c."},
      {"\r\r\n", "$$."},                   {"\n\r", "$$."},
      {"@X0A\r\n\r\nx", "$${10/0}x."},     {"a\x1a\x1b\x07", "{7/0}a\x1a\x1b\x07."},
  };
  for (const auto& c : cases) EXPECT_EQ(test::rendered<Recorder>(c.screen), c.runs) << c.screen;
  EXPECT_EQ(test::rendered<Recorder>(std::string_view("a\0b\r", 4)), std::string("{7/0}a\0b$.", 10));
}

// What the ranking program writes, the viewer reads: each foreground code as that
// colour on black, a scheme entry's code the same.
TEST(ColourCodeReader, ReadsTheWrittenCodesAsTheirForegroundOnBlack) {
  for (std::size_t colour = 0; colour < foreground_codes.size(); ++colour) {
    EXPECT_EQ(test::rendered<Recorder>(std::string(foreground_codes[colour]) + "x"),
              "{" + std::to_string(colour) + "/0}x.");
  }
  EXPECT_EQ(test::rendered<Recorder>(colour_code("12") + "x"), "{12/0}x.");
}

TEST(ColourCodeReader, ReadsTheSameWhereverThePiecesEnd) {
  const std::string screen = "@X0Fab@X1e\r\ncd@X8\r@XF0@X0G\n@\r\n@X@@X01e\r@X1";
  const std::string whole = test::rendered<Recorder>(screen);
  for (std::size_t piece = 1; piece <= screen.size(); ++piece)
    EXPECT_EQ(test::rendered_in_pieces<Recorder>(screen, piece), whole) << "pieces of " << piece;
}

}  // namespace
}  // namespace cst

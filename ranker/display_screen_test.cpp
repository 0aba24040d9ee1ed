/*
 * Checks the display screen writer by running it on rank lines put into a temporary directory and
 * comparing what it leaves in SCREEN.BBS. The fixture writes the sorted rank file, opens it, hands
 * it to the writer with a clock that a test can replace, and reads the result back as bytes or as
 * lines. The expected text is kept readable as box glyphs and turned into code page 437 before it
 * is compared. Tests change the fixture's `state` before writing; googletest builds a new fixture
 * for every test, so such a change does not reach the next one.
 */
#include "ranker/display_screen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/system/failure.h"
#include "common/text/text.h"
#include "ranker/rank_line.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

// The expected screens are written with box-drawing glyphs; the file holds their code
// page 437 bytes.
std::string cp437(std::string_view text) {
  static const std::pair<std::string_view, char> boxes[] = {
      {"│", '\xB3'}, {"┤", '\xB4'}, {"┐", '\xBF'}, {"└", '\xC0'}, {"┴", '\xC1'}, {"┬", '\xC2'},
      {"├", '\xC3'}, {"─", '\xC4'}, {"┼", '\xC5'}, {"┘", '\xD9'}, {"┌", '\xDA'}};
  std::string bytes;
  while (!text.empty()) {
    // A byte that starts no glyph is copied as it is. A glyph takes several source bytes but gives
    // one, so the step is the glyph's own length; stepping by one would leave its remaining bytes
    // in the output. No glyph is the start of another, so the order of the table does not matter.
    std::size_t taken = 1;
    char byte = text.front();
    for (const auto& [glyph, code] : boxes) {
      if (text.starts_with(glyph)) {
        taken = glyph.size();
        byte = code;
      }
    }
    bytes += byte;
    text.remove_prefix(taken);
  }
  return bytes;
}

std::vector<std::string> split_crlf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2)) {
    lines.emplace_back(text.substr(0, end));
  }
  // Text left here means the last line was not ended by CR LF. The check does not stop the
  // function, so the complete lines are still returned.
  EXPECT_EQ(text, "") << "bytes after the last CR LF";
  return lines;
}

// Builds a line in fixed columns: the name cut or filled to 25 characters, the points as given,
// one blank, then the title. With six-digit points the title starts at offset 32. An empty title
// still leaves the separating blank at the end.
std::string rank_line(std::string name, std::string_view points, std::string_view title) {
  name.resize(25, ' ');
  return name + std::string(points) + " " + std::string(title);
}

const DateTime example_moment{"12-14-1993", "23:05:09"};
DateTime example_clock() { return example_moment; }

// The board of the worked example: the scheme 1 to 15, 1, 2 and one row per page.
RunState example_state() {
  RunState state;
  state.config.bbs_name = "Harbour Gate";
  state.config.screen_path = "SCREEN";
  // Derived from `screen_path`, so it has to come after that is set. A test that changes the path
  // later must set `files.screen` itself.
  state.files.screen = screen_file_name(state.config);
  state.config.page_top_text = "[page top]";
  state.config.page_end_text = "[page end]";
  state.config.entries_per_page = 1;
  for (const Slot slot : all_slots) {
    const int number = slot_number(slot);
    // Slot numbers above 15 start again at 1: slot 15 gives "@X0F", 16 gives "@X01" and 17 gives
    // "@X02".
    state.colours[slot] = std::string("@X0") + "0123456789ABCDEF"[number <= 15 ? number : number - 15];
  }
  return state;
}

const std::vector<std::string> example_rank_lines = {rank_line("First User", "000658", "Gold"),
                                                     rank_line("Second User", "000042", "Silver")};

// The two credits differ only in their indent, 10 blanks here and 14 for the last page.
// `page_shape` tells the footers apart by that alone.
const std::string page_credit = "          @X08MorCallerStandings v2.0 - Morvane Software 1993";
const std::string last_credit = "              @X08MorCallerStandings v2.0 - Morvane Software 1993";

// The screen of the example board, one line per source line, the frame as its glyphs.
constexpr std::string_view example_text = R"(@X0F[page top]
                  @X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS
                    @X04last @X05update @X0612-14-1993@X07 at @X0823:05:09
@X09┌────────┬───────────────────────────┬────────┬────────────────────────────┐
│@X0A  Rank  @X09│@X0B Name                      @X09│@X0C Points @X09│@X0D Rank Title                 @X09│
├────────┼───────────────────────────┼────────┼────────────────────────────┤
│@X0E     1  @X09│ @X0FFirst User                @X09│ @X01   658 @X09│@X02 Gold                       @X09│
└────────┴───────────────────────────┴────────┴────────────────────────────┘
          @X08MorCallerStandings v2.0 - Morvane Software 1993
[page end]
@X0F[page top]
                  @X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS
                    @X04last @X05update @X0612-14-1993@X07 at @X0823:05:09
@X09┌────────┬───────────────────────────┬────────┬────────────────────────────┐
│@X0A  Rank  @X09│@X0B Name                      @X09│@X0C Points @X09│@X0D Rank Title                 @X09│
├────────┼───────────────────────────┼────────┼────────────────────────────┤
│@X0E     2  @X09│ @X0FSecond User               @X09│ @X01    42 @X09│@X02 Silver                     @X09│
└────────┴───────────────────────────┴────────┴────────────────────────────┘
          @X08MorCallerStandings v2.0 - Morvane Software 1993
[page end]
@X0F[page top]
                  @X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS
                    @X04last @X05update @X0612-14-1993@X07 at @X0823:05:09
@X09┌────────┬───────────────────────────┬────────┬────────────────────────────┐
│@X0A  Rank  @X09│@X0B Name                      @X09│@X0C Points @X09│@X0D Rank Title                 @X09│
├────────┼───────────────────────────┼────────┼────────────────────────────┤
└────────┴───────────────────────────┴────────┴────────────────────────────┘
              @X08MorCallerStandings v2.0 - Morvane Software 1993
@X0F[page end]
)";

std::vector<std::string> example_screen() {
  std::vector<std::string> lines;
  // The raw string starts right after its parenthesis and ends with a line break, so `getline`
  // gives neither an empty first line nor an empty last one: 10 + 10 + 9 = 29 lines.
  std::istringstream text{std::string(example_text)};
  for (std::string line; std::getline(text, line);) lines.push_back(cp437(line));
  return lines;
}

// The screen in short: "H" for a page header, the rank number of a row, "F" for a page
// footer, "L" for the last footer and "?" for any other line.
std::string page_shape(const std::vector<std::string>& lines) {
  std::string shape;
  for (std::size_t i = 0; i < lines.size();) {
    std::string token = "?";
    std::size_t taken = 1;
    if (lines[i] == "@X0F[page top]") {
      token = "H";
      // A header is six lines: the page top text, the banner, the update line, the upper frame,
      // the column titles and the rule below them. Only the first is compared; the other five are
      // skipped.
      taken = 6;
    } else if (lines[i].starts_with(cp437("│@X0E"))) {
      // The frame byte and "@X0E" take five bytes, and the rank stands right-aligned in the six
      // after them: "     1" becomes "1".
      token = trim_blanks(std::string_view(lines[i]).substr(5, 6));
    } else if (lines[i].starts_with('\xC0') && i + 1 < lines.size()) {
      // The lower frame looks the same on all pages, so the credit line after it decides. The
      // footer's three lines are that frame, the credit and the page end text.
      token = lines[i + 1] == page_credit ? "F" : lines[i + 1] == last_credit ? "L" : "?";
      taken = 3;
    }
    shape += (shape.empty() ? "" : " ") + token;
    i += taken;
  }
  return shape;
}

class DisplayScreenTest : public testing::Test {
 protected:
  // Writes RANK2.DAT with the rank lines and the display screen from it.
  void write_screen(const std::vector<std::string>& rank_lines, const DateTimeClock& clock = example_clock) {
    test::write_bytes(sorted_rank_file_name, test::crlf_lines(rank_lines));
    LineReader sorted_lines(sorted_rank_file_name);
    write_display_screen(state, sorted_lines, clock);
  }
  std::vector<std::string> screen_lines(const std::vector<std::string>& rank_lines) {
    write_screen(rank_lines);
    return split_crlf(test::read_bytes("SCREEN.BBS"));
  }

  // `in_dir` is built from `dir.path()`, so `dir` must be declared before it. Members are
  // destroyed in reverse order, so `in_dir` also goes first.
  test::TempDir dir;
  test::InDirectory in_dir{dir.path()};
  RunState state = example_state();
};

TEST_F(DisplayScreenTest, WritesTheWorkedExampleByteForByte) {
  const std::string example = test::crlf_lines(example_screen());
  // The transcription of the worked example is checked by its known length.
  ASSERT_EQ(example.size(), 1980u);
  write_screen(example_rank_lines);
  EXPECT_EQ(test::read_bytes("SCREEN.BBS"), example);
}

TEST_F(DisplayScreenTest, EmptyRankFileGivesOnePageWithAnEmptyTableAndTheLastFooter) {
  const std::vector<std::string> example = example_screen();
  // The example has one row per page, so its second row closes a page and opens one that stays
  // empty. Those last nine lines, six of header and three of last footer, are what an empty rank
  // file must give.
  EXPECT_EQ(screen_lines({}), std::vector<std::string>(example.end() - 9, example.end()));
}

TEST_F(DisplayScreenTest, ClosesAPageOnlyWhenItHoldsExactlyEntriesPerPageRows) {
  struct Case {
    double entries_per_page;
    int rank_lines;
    std::string shape;
  };
  // The row count is compared for equality, so 0, -2 and 1.5 never match and all rows stay on one
  // page. When the last row fills a page, as with 4 rows at 2 per page, a further header and an
  // empty table still follow: "H L".
  const Case cases[] = {
      {2, 5, "H 1 2 F H 3 4 F H 5 L"},
      {2, 4, "H 1 2 F H 3 4 F H L"},
      {1, 0, "H L"},
      {0, 3, "H 1 2 3 L"},
      {-2, 2, "H 1 2 L"},
      {1.5, 2, "H 1 2 L"},
      {4, 3, "H 1 2 3 L"},
      {2, 3, "H 1 2 F H 3 L"},
      {10, 12, "H 1 2 3 4 5 6 7 8 9 10 F H 11 12 L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("entries_per_page " + std::to_string(c.entries_per_page) + ", " + std::to_string(c.rank_lines) +
                 " rank lines");
    state.config.entries_per_page = c.entries_per_page;
    std::vector<std::string> rank_lines;
    for (int n = 1; n <= c.rank_lines; ++n) rank_lines.push_back(rank_line("User", "000100", "Regular"));
    EXPECT_EQ(page_shape(screen_lines(rank_lines)), c.shape);
  }
}

TEST_F(DisplayScreenTest, CentresTheBannerHalfToEvenAndNeverIndentsBelowZero) {
  // The indents equal half of 49 less the name's length, a half going to the even number: length
  // 10 gives 19.5 and so 20, 12 gives 18.5 and so 18, 14 gives 17.5 and so 18. From 50 on the half
  // is negative and the indent stays 0.
  const std::pair<std::size_t, std::size_t> length_and_indent[] = {
      {0, 24}, {10, 20}, {11, 19}, {12, 18}, {13, 18}, {14, 18}, {48, 0}, {49, 0}, {50, 0}, {51, 0}, {70, 0}};
  for (const auto& [length, indent] : length_and_indent) {
    SCOPED_TRACE("bbs_name of " + std::to_string(length) + " characters");
    state.config.bbs_name = std::string(length, 'B');
    EXPECT_EQ(screen_lines({}).at(1), std::string(indent, ' ') + "@X01" + state.config.bbs_name +
                                          "@X02 presents@X03 CALLERSTANDINGS");
  }
}

TEST_F(DisplayScreenTest, RowCellsTakeTheFieldsOfTheRankLine) {
  // The visible texts of the name, points and title cells (NAME, PTS, T and its fill).
  struct Case {
    std::string rank_line;
    std::string name;
    std::string points;
    std::string title;
  };
  const std::string title_27(27, 'T');
  const std::string title_28(28, 'T');
  const std::string name_25 = "Twenty-Five Character Nam";
  // Overlong values widen their cell instead of being cut: 100000 takes seven characters where
  // 12345 takes six, and a 28-character title with its blank takes 29 where the frame has 28.
  // "0000-5" counts as 0, while "0012.5" keeps its fraction.
  const Case cases[] = {
      {rank_line("Night Owl", "000658", "Gold"), "Night Owl" + std::string(16, ' '),
       "   658", " Gold" + std::string(23, ' ')},
      {rank_line(name_25, "000000", ""), name_25, "     0", std::string(28, ' ')},
      {rank_line(name_25, "012345", "Gold"), name_25, " 12345", " Gold" + std::string(23, ' ')},
      {rank_line(name_25, "0000-5", "Gold"), name_25, "     0", " Gold" + std::string(23, ' ')},
      {rank_line(name_25, "0012.5", "Gold"), name_25, "  12.5", " Gold" + std::string(23, ' ')},
      {rank_line(name_25, "100000", "Gold"), name_25, " 100000", " Gold" + std::string(23, ' ')},
      {rank_line(name_25, "000658", title_27), name_25, "   658", " " + title_27},
      {rank_line(name_25, "000658", title_28), name_25, "   658", " " + title_28},
      // Lines cut short keep the row's layout.
      {"Short", "Short" + std::string(20, ' '), "     0", std::string(28, ' ')},
      {name_25 + "658", name_25, "   658", std::string(28, ' ')},
      {"", std::string(25, ' '), "     0", std::string(28, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank line \"" + c.rank_line + "\"");
    const std::string row = screen_lines({c.rank_line}).at(6);
    std::vector<std::string> cells;
    std::istringstream split(row);
    for (std::string cell; std::getline(split, cell, '\xB3');) cells.push_back(cell);
    // The row starts with a frame byte, so `cells[0]` is empty and the four columns follow.
    // `getline` adds no cell after the closing byte, which makes five. The assertion guards the
    // indexing below.
    ASSERT_EQ(cells.size(), 5u) << row;
    EXPECT_EQ(cells[1], "@X0E     1  @X09");
    EXPECT_EQ(cells[2], " @X0F" + c.name + " @X09");
    EXPECT_EQ(cells[3], " @X01" + c.points + " @X09");
    EXPECT_EQ(cells[4], "@X02" + c.title + "@X09");
  }
}

TEST_F(DisplayScreenTest, WritesAnUntranslatedSchemeEntryWhereverItsSlotStands) {
  state.colours[Slot::frame] = " 9";
  state.colours[Slot::update_time] = "08";
  write_screen(example_rank_lines);

  std::string expected = test::crlf_lines(example_screen());
  const auto replace_all = [&](std::string_view from, std::string_view to) {
    // The search starts from the beginning each time, so it ends only because `to` never contains
    // `from`.
    for (std::size_t at; (at = expected.find(from)) != std::string::npos;) expected.replace(at, from.size(), to);
  };
  replace_all("@X09", " 9");
  // The credit line's fixed @X08 stays.
  replace_all("@X0823:05:09", "0823:05:09");
  EXPECT_EQ(test::read_bytes("SCREEN.BBS"), expected);
}

TEST_F(DisplayScreenTest, ReadsTheClockForEveryPageHeader) {
  const std::vector<DateTime> readings = {
      {"12-14-1993", "23:59:58"}, {"12-14-1993", "23:59:59"}, {"12-15-1993", "00:00:00"}};
  std::size_t calls = 0;
  // `at` throws on a fourth reading, so an extra clock call fails the test instead of reading past
  // the end.
  write_screen(example_rank_lines, [&] { return readings.at(calls++); });

  const std::vector<std::string> lines = split_crlf(test::read_bytes("SCREEN.BBS"));
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(calls, 3u);
  for (std::size_t page = 0; page < 3; ++page) {
    // The first two pages are ten lines long, so the update lines stand at indexes 2, 12 and 22.
    EXPECT_EQ(lines[page * 10 + 2], std::string(20, ' ') + "@X04last @X05update @X06" + readings[page].date +
                                       "@X07 at @X08" + readings[page].time);
  }
}

TEST_F(DisplayScreenTest, AFailureWhileWritingKeepsTheOldScreenWhole) {
  test::write_bytes("SCREEN.BBS", "old screen\r\n");
  int calls = 0;
  const DateTimeClock failing_on_page_2 = [&] {
    // The second call comes after the first page's row and footer, so the failure strikes with
    // output already under way but before the writer's `commit`.
    if (++calls == 2) fail(message::device_io_error, "reading the clock");
    return example_moment;
  };
  EXPECT_THROW(write_screen(example_rank_lines, failing_on_page_2), Failure);

  EXPECT_EQ(test::read_bytes("SCREEN.BBS"), "old screen\r\n");
  // The listing also shows that no partly written file stays behind and that the rank file is
  // still there.
  EXPECT_EQ(test::listing(dir.path()), (std::vector<std::string>{sorted_rank_file_name, "SCREEN.BBS"}));
}

TEST_F(DisplayScreenTest, AScreenPathInAMissingDirectoryFailsWithItsPlace) {
  state.files.screen = "MISSING\\SCREEN.BBS";
  try {
    write_screen(example_rank_lines);
    // `FAIL` returns from the test and does not throw, so the handler below sees only a `Failure`
    // from the writing.
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::path_not_found);
    EXPECT_EQ(failure.place(), "writing MISSING\\SCREEN.BBS");
  }
}

}  // namespace
}  // namespace cst

#include "editor/editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/editor_test_support.h"
#include "editor/preview.h"
#include "testing/file_test_support.h"

namespace cst::editor_test {
namespace {

using enum Slot;

// Slot k in colour k: the colour of a cell tells which element it belongs to.
std::string slot_number_scheme() {
  std::vector<std::string> entries;
  for (int slot = 1; slot <= slot_count; ++slot) entries.push_back(std::to_string(slot));
  return test::crlf_lines(entries);
}

constexpr Cell right_pointing_marker{0x1A, 31, 0};
constexpr Cell left_pointing_marker{0x1B, 31, 0};

// Where the markers stand: the left-pointing one, and the right-pointing one on the
// same row if there is one (0 if not).
struct MarkerCells {
  int row = 0;
  int right_pointing_column = 0;
  int left_pointing_column = 0;
};

class Editor : public EditorTest {
 protected:
  Editor() { write_scheme_file(slot_number_scheme()); }

  // The markers on the screen; a failure unless there is exactly one of each kind (or
  // no right-pointing one), both on one row.
  MarkerCells markers() const {
    MarkerCells found;
    int left_pointing = 0, right_pointing = 0, right_pointing_row = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (cell(row, column) == left_pointing_marker) {
          ++left_pointing;
          found.row = row;
          found.left_pointing_column = column;
        } else if (cell(row, column) == right_pointing_marker) {
          ++right_pointing;
          right_pointing_row = row;
          found.right_pointing_column = column;
        }
      }
    }
    EXPECT_EQ(left_pointing, 1);
    EXPECT_LE(right_pointing, 1);
    if (right_pointing == 1) {
      EXPECT_EQ(right_pointing_row, found.row);
    }
    return found;
  }

  // The slot whose colour the nearest character left of the left-pointing marker has.
  int selected() const {
    const MarkerCells at = markers();
    for (int column = at.left_pointing_column - 1; column >= 1; --column) {
      if (cell(at.row, column).character != ' ') return cell(at.row, column).foreground;
    }
    return 0;
  }
};

TEST_F(Editor, TitleScreenShowsBoxAndTextsOnPageOneOverBlue) {
  EXPECT_FALSE(run_raw({}, [](Screen& screen) {
    screen.locate(25, 1);
    screen.print("row 25 before");
  }));

  ASSERT_EQ(screen().visible_page(), 1);
  struct Text {
    int row, column;
    std::string text;
    int foreground, background;
  };
  const Text texts[] = {
      {9, 35, "MorCST", 4, 7},
      {10, 28, "Colors Configuration ", 4, 7},
      {11, 36, "v2.0", 4, 7},
      {14, 30, "Morvane Software", 5, 7},
      {15, 31, "(555) 010-4477", 5, 7},
      {20, 27, "Press any key to begin", 15, 1},
      {25, 1, "row 25 before", 7, 0},
  };
  for (const Text& t : texts) {
    EXPECT_EQ(text_at(t.row, t.column, static_cast<int>(t.text.size())), t.text);
    for (int i = 0; i < static_cast<int>(t.text.size()); ++i) {
      EXPECT_EQ(cell(t.row, t.column + i).foreground, t.foreground) << t.text;
      EXPECT_EQ(cell(t.row, t.column + i).background, t.background) << t.text;
    }
  }
  // The notice: 18 characters from column 29 in 5 on 7, between blanks of the box.
  EXPECT_EQ(cell(13, 28), (Cell{' ', 0, 7}));
  EXPECT_NE(cell(13, 29).character, ' ');
  EXPECT_NE(cell(13, 46).character, ' ');
  EXPECT_EQ(cell(13, 47), (Cell{' ', 0, 7}));
  for (int column = 29; column <= 46; ++column) EXPECT_EQ(cell(13, column).foreground, 5);
  EXPECT_EQ(cell(7, 26), (Cell{0xC9, 0, 7}));
  EXPECT_EQ(cell(17, 49), (Cell{0xBC, 0, 7}));
  EXPECT_EQ(cell(12, 50), (Cell{' ', 7, 0}));
  EXPECT_EQ(cell(3, 3), (Cell{' ', 7, 1}));
  EXPECT_EQ(screen().cell(0, 25, 1).character, 'r');
}

TEST_F(Editor, AnyKeyEndsTitleScreenWithoutActingAsCommand) {
  EXPECT_FALSE(run_raw({"S"}));
  EXPECT_EQ(screen().visible_page(), 0);
  EXPECT_EQ(selected(), slot_number(banner_name));
  EXPECT_EQ(text_at(15, 1, 80), std::string(80, ' '));
}

TEST_F(Editor, BadSchemeFilesEndTheEditor) {
  struct Case {
    std::optional<std::string> file;
    std::string message;
  };
  const std::string all_but_the_last = test::counting_scheme_without_last_slot();
  const Case cases[] = {
      {std::nullopt, "Path/File access error"},  // a COLORCST.DAT that cannot be read
      {all_but_the_last, "Input past end of file"},
      {test::counting_scheme({{update_word, "32"}}), "Illegal function call"},
      {all_but_the_last + "-3", "Illegal function call"},  // the last line without its CR LF
      {all_but_the_last + "1E30", "Illegal function call"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("COLORCST.DAT");
    if (c.file) {
      write_scheme_file(*c.file);
    } else {
      std::filesystem::create_directory("COLORCST.DAT");
    }
    EXPECT_EQ(failure_of({}), c.message);
  }
}

// A new board starts from the sample board's colours, and the save makes its first
// COLORCST.DAT, the sample's byte for byte. The editor says so once, at its end, off its
// screen; with the file there it says nothing.
TEST_F(Editor, WithoutASchemeStartsFromTheSampleBoardsAndTheSaveCreatesIt) {
  std::filesystem::remove("COLORCST.DAT");
  EXPECT_FALSE(edit({}));
  EXPECT_EQ(cell(2, 19).foreground, 14);  // the board name
  EXPECT_EQ(cell(7, 44).foreground, 10);  // a row's points
  std::vector<std::string> keys = {"S"};
  for (const auto& key : typed("y")) keys.push_back(key);
  EXPECT_TRUE(edit(keys));
  EXPECT_EQ(scheme_file(), cst::test::read_bytes(CST_SOURCE_DIR "/examples/board/COLORCST.DAT"));
  EXPECT_EQ(terminal->error_output, "");
  console->finish();
  EXPECT_EQ(terminal->error_output,
            "colorcst: COLORCST.DAT was not there, so the editor started from the sample colours; S saves them as "
            "a new COLORCST.DAT\n");

  EXPECT_TRUE(edit(keys));
  console->finish();
  EXPECT_EQ(terminal->error_output, "");
}

// Entries with other spacing, fractions and text are read leniently.
TEST_F(Editor, LoadsEntriesLeniently) {
  write_scheme_file(test::counting_scheme({{banner_name, " 5"},
                                           {banner_presents, "05"},
                                           {banner_product, "7.5"},
                                           {update_last, ""},
                                           {update_word, "abc"},
                                           {update_date, "20"},
                                           {update_at, "8.5"}}) +
                    "extra line\r\n");
  EXPECT_FALSE(edit({}));
  const struct {
    int row, column, foreground;
  } shown[] = {{2, 19, 5}, {2, 33, 5}, {2, 42, 8}, {3, 21, 0}, {3, 26, 0}, {3, 33, 20}, {3, 44, 8}};
  for (const auto& s : shown) EXPECT_EQ(cell(s.row, s.column).foreground, s.foreground) << s.column;
}

// Markers blink in bright white on black on the blanks right before and right after
// the element's text, so that between them stands the whole text and nothing else; the
// frame has only the one two columns right of its top-right corner. R walks every
// element in slot order.
TEST_F(Editor, MarkersEncloseEveryElement) {
  BySlot<float> slot_colours;
  for (const Slot slot : all_slots) slot_colours[slot] = static_cast<float>(slot_number(slot));
  Screen preview;
  draw_preview(preview, slot_colours);
  const auto drawn_blank = [&](int row, int column) {
    return preview.cell(0, row, column).character == ' ';
  };

  for (const Slot slot : all_slots) {
    SCOPED_TRACE(slot_name(slot));
    EXPECT_FALSE(edit(std::vector<std::string>(static_cast<std::size_t>(slot_number(slot) - 1), "R")));
    const MarkerCells at = markers();
    EXPECT_TRUE(drawn_blank(at.row, at.left_pointing_column));
    if (slot == frame) {
      EXPECT_EQ(at.right_pointing_column, 0);
      EXPECT_EQ(cell(at.row, at.left_pointing_column - 2), (Cell{0xBF, slot_number(frame), 0}));
      continue;
    }
    ASSERT_NE(at.right_pointing_column, 0);
    EXPECT_TRUE(drawn_blank(at.row, at.right_pointing_column));
    EXPECT_FALSE(drawn_blank(at.row, at.right_pointing_column + 1));
    EXPECT_FALSE(drawn_blank(at.row, at.left_pointing_column - 1));
    for (int column = 1; column <= 80; ++column) {
      const bool between = column > at.right_pointing_column && column < at.left_pointing_column;
      const Cell& shown = cell(at.row, column);
      if (between) {
        EXPECT_EQ(shown.foreground, slot_number(slot)) << "column " << column;
      } else if (shown.character != ' ') {
        EXPECT_NE(shown.foreground, slot_number(slot)) << "column " << column;
      }
    }
  }
  EXPECT_FALSE(edit(std::vector<std::string>(slot_count, "R")));
  EXPECT_EQ(selected(), slot_number(banner_name));
}

TEST_F(Editor, ErasedMarkersLeaveBlanksInMarkerColour) {
  EXPECT_FALSE(edit({"D"}));
  EXPECT_EQ(cell(2, 18), (Cell{' ', 31, 0}));
  EXPECT_EQ(cell(2, 32), (Cell{' ', 31, 0}));
  EXPECT_EQ(selected(), slot_number(update_last));
}

TEST_F(Editor, KeysMoveTheSelection) {
  struct Case {
    std::vector<std::string> keys;
    Slot selected;
  };
  const Case cases[] = {
      {{"R"}, banner_presents},
      {{"L"}, row_title},
      {{"L", "R"}, banner_name},
      {{"U"}, row_rank},
      {{"R", "U"}, row_title},
      {{"R", "R", "U"}, row_title},
      {{"D"}, update_last},
      {{"R", "R", "D"}, update_last},
      {{"D", "R", "R", "R", "R", "D"}, frame},
      {{"D", "D"}, frame},
      {{"D", "D", "D"}, head_rank},
      {{"D", "D", "D", "R", "R", "R", "D"}, row_rank},
      {{"D", "D", "D", "D", "R", "R", "D"}, banner_name},
      {{"D", "R", "R", "U"}, banner_name},
      {{"D", "D", "U"}, update_last},
      {{"D", "D", "D", "R", "U"}, frame},
      {{"L", "U"}, head_rank},
      {{"d", "r", "l", "u"}, banner_name},
      {{"d", "d", "r"}, head_rank},
      // arrow keys, other extended keys, stray bytes and escapes do nothing
      {{std::string("\0H", 2), std::string("\0P", 2), std::string("\0K", 2),
        std::string("\0M", 2), std::string("\0;", 2), "\x1B", "[", "A", "\xFF",
        std::string(1, '\0'), "\r", " "},
       banner_name},
      {{"+", "-"}, banner_name},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(edit(c.keys));
    EXPECT_EQ(selected(), slot_number(c.selected)) << ::testing::PrintToString(c.keys);
  }
}

}  // namespace
}  // namespace cst::editor_test

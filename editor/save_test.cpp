#include "editor/save.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_test_support.h"
#include "testing/faulty_file_system.h"
#include "testing/file_test_support.h"

namespace cst::editor_test {
namespace {

using enum Slot;

using ::testing::ElementsAre;

class Save : public EditorTest {
 protected:
  Save() { write_scheme_file(test::counting_scheme()); }

  // The keys of a change to the second element, then S and the answer.
  static std::vector<std::string> change_then_answer(const std::string& answer) {
    std::vector<std::string> keys = {"R", "+", "S"};
    for (const auto& key : typed(answer)) keys.push_back(key);
    return keys;
  }
};

TEST_F(Save, QuestionEchoesAnswerAfterIt) {
  EXPECT_FALSE(edit({"S", "y", "e"}));
  EXPECT_EQ(text_at(15, 1, 40), "       Are you ready to save <Y/N>? ye  ");
  for (int column = 8; column <= 38; ++column) {
    EXPECT_EQ(cell(15, column).foreground, 15);
    EXPECT_EQ(cell(15, column).background, 0);
  }
}

// Anything but a lone y or Y blanks the question and goes on with the same element and
// every change kept; nothing is written.
TEST_F(Save, DeclinedAnswerReturnsToTheLoop) {
  EXPECT_FALSE(edit({"R", "+"}));
  const Screen unasked = screen();
  for (const std::string answer : {"yes", " y", "y ", "", "n", "N"}) {
    SCOPED_TRACE("answer '" + answer + "'");
    EXPECT_FALSE(edit(change_then_answer(answer)));
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const Cell expected =
            row == 15 && column <= 79 ? Cell{' ', 15, 0} : unasked.visible_cell(row, column);
        ASSERT_EQ(cell(row, column), expected) << row << ", " << column;
      }
    }
    EXPECT_EQ(scheme_file(), test::counting_scheme());
  }
}

TEST_F(Save, DeclinedLongAnswerLeavesColumnEightyAndTheWrappedRest) {
  EXPECT_FALSE(edit(change_then_answer(std::string(50, 'n'))));
  EXPECT_EQ(text_at(15, 1, 80), std::string(79, ' ') + "n");
  EXPECT_EQ(text_at(16, 1, 7), "nnnnnn ");
}

TEST_F(Save, LoneYSavesAndSaysSo) {
  for (const std::string answer : {"y", "Y"}) {
    write_scheme_file(test::counting_scheme());
    std::vector<std::string> keys = {"x"};
    for (const auto& key : change_then_answer(answer)) keys.push_back(key);
    EXPECT_TRUE(run_raw(keys, [](Screen& screen) {
      screen.locate(25, 1);
      screen.print("kept");
    }));
    EXPECT_EQ(scheme_file(), test::counting_scheme({{banner_presents, "3"}}));
    for (int row = 1; row <= 24; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (row == 2 && column <= 32) continue;
        ASSERT_EQ(cell(row, column), (Cell{' ', 15, 0})) << row << ", " << column;
      }
    }
    EXPECT_EQ(text_at(2, 1, 32), "COLORCST.DAT has now been saved.");
    for (int column = 1; column <= 12; ++column) EXPECT_EQ(cell(2, column).foreground, 11);
    for (int column = 14; column <= 32; ++column) EXPECT_EQ(cell(2, column).foreground, 15);
    EXPECT_EQ(text_at(25, 1, 4), "kept");
  }
}

// Other spacing, fractions, text and extra lines are saved as the values they gave;
// saving that file again changes no byte.
TEST_F(Save, SavedSchemeIsRewrittenByteForByte) {
  write_scheme_file(test::counting_scheme({{banner_name, " 5"},
                                           {banner_presents, "05"},
                                           {banner_product, "7.5"},
                                           {update_last, ""},
                                           {update_word, "abc"},
                                           {update_date, "20"}}) +
                    "extra\r\nlines\r\n");
  EXPECT_TRUE(edit(change_then_answer("y")));
  const std::string first_save = test::counting_scheme({{banner_name, "5"},
                                                        {banner_presents, "6"},
                                                        {banner_product, "7.5"},
                                                        {update_last, "0"},
                                                        {update_word, "0"},
                                                        {update_date, "20"}});
  EXPECT_EQ(scheme_file(), first_save);

  EXPECT_TRUE(edit({"S", "y", "\r"}));
  EXPECT_EQ(scheme_file(), first_save);
}

// A save that cannot be written ends the editor with its failure and leaves the old
// scheme whole.
TEST_F(Save, UnwritableSchemeKeepsTheOldScheme) {
  std::filesystem::permissions(".", std::filesystem::perms(0755));
  std::filesystem::permissions("COLORCST.DAT", std::filesystem::perms(0444));
  const auto save = [this] { return failure_of(change_then_answer("y")); };
#ifdef _WIN32
  const std::string failure = save();  // a read-only file is one for its owner as well
#else
  const std::string failure = test::as_nobody(save);
#endif
  EXPECT_EQ(failure, "Permission denied");
  EXPECT_EQ(scheme_file(), test::counting_scheme());
}

// Whoever runs the tests: a save that fails ends colorcst with its standard report and
// exit code 1, and leaves the old scheme whole and no temporary file.
TEST_F(Save, AFailedSaveEndsTheEditorWithExitCode1AndKeepsTheOldScheme) {
  const struct {
    std::string what;
    test::Call call;
    int error;
    std::string report;
  } cases[] = {
      {"a scheme that may not be written", test::Call::check_writable, EACCES,
       "Permission denied in colorcst writing COLORCST.DAT"},
      {"a full disk", test::Call::write, ENOSPC, "Disk full in colorcst writing COLORCST.DAT"},
      {"a failing rename", test::Call::rename, EIO, "Device I/O error in colorcst writing COLORCST.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> keys = {"x"};
    for (const auto& key : change_then_answer("y")) keys.push_back(key);
    keys.push_back("q");  // the key that the failure report waits for
    TestTerminal terminal(keys);
    Console console(terminal);
    test::FaultyFileSystem faults;
    faults.fail(c.call, "COLORCST.DAT", c.error);
    EXPECT_EQ(edit_and_report(console, "colorcst"), 1);
    EXPECT_EQ(terminal.error_output, "\n" + c.report + "\n");
    EXPECT_EQ(scheme_file(), test::counting_scheme());
    EXPECT_THAT(test::listing("."), ElementsAre("COLORCST.DAT"));
  }
}

// As root: a link that another user put in place of the scheme, to a file of root's, ends
// colorcst with its report before anything is read from or written to that file.
TEST_F(Save, ASchemeLinkThatAnotherUserPlantedIsNeitherReadNorSaved) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
  std::filesystem::rename("COLORCST.DAT", "ROOT-ONLY");
  std::filesystem::create_symlink("ROOT-ONLY", "COLORCST.DAT");
  ASSERT_EQ(::lchown("COLORCST.DAT", test::nobody, test::nobody), 0);
  std::vector<std::string> keys = {"x"};
  for (const auto& key : change_then_answer("y")) keys.push_back(key);
  keys.push_back("q");  // the key that the failure report waits for
  TestTerminal terminal(keys);
  Console console(terminal);
  EXPECT_EQ(edit_and_report(console, "colorcst"), 1);
  EXPECT_EQ(terminal.error_output,
            "\nPermission denied in colorcst reading COLORCST.DAT: a link that another user planted\n");
  EXPECT_EQ(test::read_bytes("ROOT-ONLY"), test::counting_scheme());
  EXPECT_THAT(test::listing("."), ElementsAre("COLORCST.DAT", "ROOT-ONLY"));
#endif
}

}  // namespace
}  // namespace cst::editor_test

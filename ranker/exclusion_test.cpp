#include "ranker/exclusion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ranker/test_board.h"

namespace cst {
namespace {

TEST(ExclusionList, MatchesWholeLinesOfTheList) {
  test::BoardDirectory board;
  test::write_bytes("DONTRANK.DAT", test::crlf({"sysop", "NIGHT OWL", " Guest", ""}));
  ExclusionList list;
  EXPECT_TRUE(list.excludes("Night Owl"));
  EXPECT_TRUE(list.excludes("SysOp"));
  EXPECT_FALSE(list.excludes("Guest"));
  EXPECT_TRUE(list.excludes(""));  // the empty last line names the empty name
  EXPECT_FALSE(list.excludes("Someone"));
}

TEST(ExclusionList, ReadsTheFileAfreshForEveryName) {
  test::BoardDirectory board;
  ExclusionList list;
  EXPECT_FALSE(list.excludes("Guest"));  // no list at all
  test::write_bytes("dontrank.dat", "guest");  // found whatever its case; no line end needed
  EXPECT_TRUE(list.excludes("Guest"));
  test::write_bytes("dontrank.dat", "sysop\x1Aguest\r\n");  // Ctrl-Z ends the list
  EXPECT_FALSE(list.excludes("Guest"));
  EXPECT_TRUE(list.excludes("Sysop"));
}

TEST(ExclusionList, AListThatCannotBeReadNamesNobodyAndIsTriedAgain) {
  test::BoardDirectory board;
  std::filesystem::create_directory("DONTRANK.DAT");
  ExclusionList list;
  EXPECT_FALSE(list.excludes("Guest"));
  std::filesystem::remove("DONTRANK.DAT");
  test::write_bytes("DONTRANK.DAT", "Guest\r\n");
  EXPECT_TRUE(list.excludes("Guest"));
}

}  // namespace
}  // namespace cst

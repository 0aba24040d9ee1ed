#include "ranker/exclusion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
  std::filesystem::create_directory("DONTRANK.DAT");  // opens, even for root, but cannot be read
  std::vector<std::string> told;
  ExclusionList list([&told](const Failure& failure) { told.push_back(failure.what()); });
  EXPECT_FALSE(list.excludes("Guest"));
  EXPECT_FALSE(list.excludes("Guest"));
  std::filesystem::remove("DONTRANK.DAT");
  test::write_bytes("DONTRANK.DAT", "Guest\r\n");
  EXPECT_TRUE(list.excludes("Guest"));
  std::filesystem::remove("DONTRANK.DAT");
  std::filesystem::create_directory("DONTRANK.DAT");
  EXPECT_FALSE(list.excludes("Guest"));
  EXPECT_EQ(told, std::vector<std::string>{"Path/File access error in reading DONTRANK.DAT"});
}

}  // namespace
}  // namespace cst

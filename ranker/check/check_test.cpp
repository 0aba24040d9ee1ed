#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ranker/check/check_state.h"
#include "ranker/test_board.h"
#include "testing/scheme_files.h"

namespace cst {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// Every entry is looked at, the first and the last too.
TEST(CheckScheme, NamesTheFirstAndTheLastEntryThatIsNoColourNumber) {
  ReadLines scheme;
  scheme.lines = test::counting_entries();
  scheme.lines.front() = "0";
  scheme.lines.back() = "blue";
  CheckState state;
  check_scheme(state, scheme);
  ASSERT_EQ(state.findings.size(), 2u);
  EXPECT_EQ(state.findings[0],
            "COLORCST.DAT line 1 (banner_name): \"0\" is not a colour number from 1 to 15; a run writes the text "
            "\"0\" in place of the colour code");
  EXPECT_THAT(state.findings[1], StartsWith("COLORCST.DAT line " + std::to_string(slot_count) + " ("));
}

// Every line of the list is compared with the users, the first too, as a run compares
// them: whole names, in either case.
TEST(CheckExclusionList, NamesEachListedNameThatMatchesNobody) {
  test::BoardDirectory board;
  test::write_bytes("USERS.DAT", test::user_file_bytes({{.name = "Guest"}, {.name = "Night Owl"}}));
  test::write_bytes("DONTRANK.DAT", test::crlf_lines({"Gust", "guest", "Night", "NIGHT OWL", "Owl"}));
  CheckState state;
  state.config.emplace();
  state.user_file_read = true;
  check_exclusion_list(state);
  EXPECT_THAT(state.findings, ElementsAre("DONTRANK.DAT line 1: \"Gust\" matches no user; it leaves nobody out",
                                          "DONTRANK.DAT line 3: \"Night\" matches no user; it leaves nobody out",
                                          "DONTRANK.DAT line 5: \"Owl\" matches no user; it leaves nobody out"));
}

}  // namespace
}  // namespace cst

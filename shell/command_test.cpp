/*
 * Checks both steps of command parsing against tables of inputs and expected results. An expected
 * std::nullopt stands for a tail without the "/C" or a redirection not given, while an empty
 * string is a real but blank command. Failures print the input or its argument count, to tell the
 * rows apart.
 */
#include "shell/command.h"

#include <gtest/gtest.h>

namespace cst {
namespace {

TEST(CommandOfTail, TakesTheTextAfterTheSwitchFromOneOrSeveralArguments) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::optional<std::string> command;
  };
  const Case cases[] = {
      {{"/C", "SORT /R /+26 <RANK.DAT >RANK2.DAT"}, "SORT /R /+26 <RANK.DAT >RANK2.DAT"},
      {{"/c", "SORT", "/R", "<A", ">B"}, "SORT /R <A >B"},
      {{"/C DEL RANK.DAT"}, "DEL RANK.DAT"},
      {{"/C"}, ""},
      {{"SORT"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(command_of_tail(c.arguments), c.command) << c.arguments.size();
}

TEST(ParseCommand, SplitsNameSwitchesAndRedirections) {
  struct Case {
    std::string_view text;
    std::string name;
    std::vector<std::string> arguments;
    std::optional<std::string> input;
    std::optional<std::string> output;
  };
  // Redirections may stand between the words: "sort >out /+3 < in /r" still yields /+3 and /r in
  // order, and of "<a <b" the second name wins.
  const Case cases[] = {
      {"SORT /R /+26 <RANK.DAT >RANK2.DAT", "SORT", {"/R", "/+26"}, "RANK.DAT", "RANK2.DAT"},
      {"sort >out /+3 < in /r", "SORT", {"/+3", "/r"}, "in", "out"},
      {"SORT<in>out", "SORT", {}, "in", "out"},
      {"SORT/R/+26", "SORT", {"/R", "/+26"}, std::nullopt, std::nullopt},
      {"  del\tRank.Dat  ", "DEL", {"Rank.Dat"}, std::nullopt, std::nullopt},
      {"SORT <a <b", "SORT", {}, "b", std::nullopt},
      {"DEL C:\\BBS\\X.DAT", "DEL", {"C:\\BBS\\X.DAT"}, std::nullopt, std::nullopt},
      {"SORT </tmp/x/in", "SORT", {}, "/tmp/x/in", std::nullopt},
      {"", "", {}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto command = parse_command(c.text);
    // Ends the test on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(command) << c.text;
    EXPECT_EQ(command->name, c.name) << c.text;
    EXPECT_EQ(command->arguments, c.arguments) << c.text;
    EXPECT_EQ(command->input, c.input) << c.text;
    EXPECT_EQ(command->output, c.output) << c.text;
  }
}

TEST(ParseCommand, RefusesARedirectionWithoutAName) {
  // In "< >out" the name would end at ">" before its first character, so it is empty.
  for (std::string_view text : {"SORT <", "SORT >", "SORT < >out", "SORT <>out"})
    EXPECT_FALSE(parse_command(text)) << text;
}

}  // namespace
}  // namespace cst

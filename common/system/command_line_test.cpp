/*
 * Tests how Arguments splits, steps through and refuses command lines. An Argv puts "prog" in
 * front of the given words, and the Arguments made from it is driven with next() as a program
 * would do it. The death tests run their block in a child process, since help, version and
 * refusals end the program, and they check the exit code and what standard error holds.
 */
#include "common/system/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cst {
namespace {

const ProgramUsage usage{"prog", "usage: prog [-C DIR] [--out FILE] [NAME]\n", "Does a thing.",
                         "  -C DIR       work in DIR\n"};

// The arguments of "prog" and `words`.
struct Argv {
  // next() skips index 0, so without a program name the first word would be lost.
  explicit Argv(std::vector<std::string> words) : texts(std::move(words)) { texts.insert(texts.begin(), "prog"); }
  // The texts are copied into the result, which is built in place because Arguments cannot be
  // copied.
  Arguments arguments() { return Arguments(texts, usage); }
  std::vector<std::string> texts;
};

TEST(Arguments, ValuesComeJoinedOrSeparate) {
  // "dir one" and "b" are used up as values, so they must not turn up among the operands.
  Argv argv({"-C", "dir one", "-Cdir2", "--out=a", "--out", "b", "-", "name"});
  Arguments arguments = argv.arguments();
  std::vector<std::string> seen;
  while (arguments.next()) {
    if (auto dir = arguments.value_of("-C")) seen.push_back("C:" + *dir);
    else if (auto out = arguments.value_of("--out")) seen.push_back("out:" + *out);
    else if (arguments.is_operand()) seen.push_back("operand:" + std::string(arguments.current()));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"C:dir one", "C:dir2", "out:a", "out:b", "operand:-",
                                             "operand:name"}));
}

// After "--" everything is an operand: options, "--help" and a second "--" too.
TEST(Arguments, DoubleDashEndsTheOptions) {
  // The first "--" is passed over and the second is kept, so one option and six operands are
  // expected. If "--help" were still answered here, it would end the test program.
  Argv argv({"-Cdir", "--", "-name.BBS", "--help", "-C", "--out=a", "--", "-"});
  Arguments arguments = argv.arguments();
  std::vector<std::string> seen;
  while (arguments.next()) {
    if (auto dir = arguments.value_of("-C")) seen.push_back("C:" + *dir);
    else if (arguments.value_of("--out") || arguments.is("--help")) seen.push_back("option");
    else if (arguments.is_operand()) seen.push_back("operand:" + std::string(arguments.current()));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"C:dir", "operand:-name.BBS", "operand:--help", "operand:-C",
                                             "operand:--out=a", "operand:--", "operand:-"}));
  // The first "--" is the value of "-C" and does not end the options; the second one does, and
  // next() goes straight on to "x".
  Argv value_argv({"-C", "--", "--", "x"});
  Arguments with_value = value_argv.arguments();
  ASSERT_TRUE(with_value.next());
  EXPECT_EQ(with_value.value_of("-C"), "--");  // an option's value is taken as it stands
  ASSERT_TRUE(with_value.next());
  EXPECT_EQ(with_value.rest(), (std::vector<std::string_view>{"x"}));
}

TEST(Arguments, LongOptionNeedsAnEqualsSignToJoin) {
  Argv argv({"--outfile"});
  Arguments arguments = argv.arguments();
  ASSERT_TRUE(arguments.next());
  // What follows "--out" is "file", without an equals sign, so this is a different option and
  // gives nullopt, not a refusal.
  EXPECT_FALSE(arguments.value_of("--out"));
}

TEST(Arguments, RestIsTheCurrentArgumentAndAllAfterIt) {
  Argv argv({"/C", "SORT /R", "<IN"});
  Arguments arguments = argv.arguments();
  EXPECT_TRUE(arguments.rest().empty());
  ASSERT_TRUE(arguments.next());
  EXPECT_EQ(arguments.rest(), (std::vector<std::string_view>{"/C", "SORT /R", "<IN"}));
  while (arguments.next()) {
  }
  // The last next() left the index past the end, so the final argument is not given again.
  EXPECT_TRUE(arguments.rest().empty());
}

TEST(ArgumentsDeathTest, HelpAndVersionExitZeroOnStandardOutput) {
  // If next() returned, the block would run to its end and the death test would fail.
  EXPECT_EXIT(
      {
        Argv argv({"--help"});
        Arguments arguments = argv.arguments();
        arguments.next();
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        Argv argv({"--version"});
        Arguments arguments = argv.arguments();
        arguments.next();
      },
      testing::ExitedWithCode(0), "");
}

TEST(ArgumentsDeathTest, RefusalAndMissingValueExitTwoWithTheUsage) {
  EXPECT_EXIT(
      {
        Argv argv({"--bogus"});
        Arguments arguments = argv.arguments();
        arguments.next();
        arguments.refuse();
      },
      testing::ExitedWithCode(2), "unknown or incomplete argument '--bogus'\nusage: prog");
  // No argument follows, so value_of() refuses while the current argument is still "-C", and the
  // message names the option.
  EXPECT_EXIT(
      {
        Argv argv({"-C"});
        Arguments arguments = argv.arguments();
        arguments.next();
        arguments.value_of("-C");
      },
      testing::ExitedWithCode(2), "argument '-C'");
  // No next() is needed: the message is built from the operand's name, not from the current
  // argument.
  EXPECT_EXIT(
      {
        Argv argv({});
        argv.arguments().refuse_missing("FILE");
      },
      testing::ExitedWithCode(2), "prog: missing FILE\nusage: prog");
}

// With nothing to name, the refusal is the usage alone; an argument is named with its
// control bytes escaped, so that the terminal does not run them.
TEST(ArgumentsDeathTest, RefusalShowsTheUsageAloneOrTheArgumentEscaped) {
  // Both lists make the first next() return false with the index past the end, so no reason line
  // is printed. The caret checks that the usage comes first.
  for (const std::vector<std::string>& words : {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
    EXPECT_EXIT(
        {
          Argv argv(words);
          Arguments arguments = argv.arguments();
          while (arguments.next()) {
          }
          arguments.refuse();
        },
        testing::ExitedWithCode(2), "^usage: prog \\[-C DIR\\]");
  }
  // ESC must show as \033 and BEL as \007. A backslash in the output is escaped once for the
  // regular expression and once more for the string literal, which makes four.
  EXPECT_EXIT(
      {
        Argv argv({"no\x1b]0;t\asuch"});
        Arguments arguments = argv.arguments();
        arguments.next();
        arguments.refuse();
      },
      testing::ExitedWithCode(2), "^prog: unknown or incomplete argument 'no\\\\033\\]0;t\\\\007such'\nusage");
}

}  // namespace
}  // namespace cst

/*
 * Checks line input, key reads, the pacing of refresh() and the ways a program ends, mostly
 * against a scripted TestTerminal that hands out a fixed list of keys and records what is shown
 * and written. Running out of scripted keys throws OutOfKeys, which also serves to prove how many
 * keys were taken. Tests of ended input and of failed writes use the real terminal classes on test
 * descriptors instead.
 */
#include "console/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "console/ansi_terminal.h"
#include "console/plain_terminal.h"
#include "console/test_support/test_descriptors.h"
#include "testing/file_test_support.h"
#include "testing/test_terminal.h"

namespace cst {
namespace {

using namespace std::string_literals;

// Both end columns are included. The cells come back as raw code page bytes, not UTF-8, so one
// cell is one char of the result.
std::string cells_text(const Screen& screen, int row, int first_column, int last_column) {
  std::string text;
  for (int column = first_column; column <= last_column; ++column) text += char(screen.character_at(row, column));
  return text;
}

TEST(Console, ReadLineEchoesInTheCurrentColourAndEndsTheLine) {
  for (const std::string enter : {"\r", "\n"}) {
    SCOPED_TRACE(int(enter[0]));
    TestTerminal terminal({"y", "e", "\x82", enter});
    Console console(terminal);
    console.screen.set_colour(15, 1);
    console.screen.locate(15, 37);
    // 0x82 lies above 127 and must be kept: only bytes below 32, and 127 as a Backspace, are not
    // taken as text.
    EXPECT_EQ(console.read_line(), "ye\x82");
    EXPECT_EQ(console.screen.cell(0, 15, 37), (Cell{'y', 15, 1}));
    EXPECT_EQ(cells_text(console.screen, 15, 37, 40), "ye\x82 ");
    EXPECT_EQ(console.screen.cursor_row(), 16);
    EXPECT_EQ(console.screen.cursor_column(), 1);
    // One showing for each of the four keys, made before the key is read; the line end after Enter
    // is not shown by read_line() itself.
    EXPECT_EQ(terminal.presents, 4);  // the echo is shown as it is typed
  }
}

TEST(Console, ReadLineIgnoresExtendedKeysAndControlBytes) {
  // The s suffix keeps the NUL: a plain literal would be cut to an empty string there. The
  // two-byte keys are skipped for their length, the single NUL, tab, escape and 0x1f for being
  // below 32.
  TestTerminal terminal({"\0H"s, "\0P"s, "\t", "\x1b", "\0"s, "a", "\x1f", "\r"});
  Console console(terminal);
  console.screen.locate(3, 1);
  EXPECT_EQ(console.read_line(), "a");
  EXPECT_EQ(cells_text(console.screen, 3, 1, 3), "a  ");
  EXPECT_EQ(console.screen.cursor_row(), 4);
}

TEST(Console, BackspaceRemovesTheLastCharacterButNotThePrompt) {
  // The line goes a, ab, a, ac, a, empty, empty, d: the fourth Backspace finds nothing left to
  // remove and must not eat into the prompt.
  TestTerminal terminal({"a", "b", "\b", "c", "\x7f", "\x7f", "\b", "d", "\r"});
  Console console(terminal);
  console.screen.set_colour(15, 2);
  console.screen.locate(15, 8);
  console.screen.print("Save? ");
  EXPECT_EQ(console.read_line(), "d");
  EXPECT_EQ(cells_text(console.screen, 15, 8, 16), "Save? d  ");
  // The prompt fills columns 8 to 13, so typing starts at 14 and column 15 held b and then c. The
  // erased cell is a blank in the current colours, not in the default ones.
  EXPECT_EQ(console.screen.cell(0, 15, 15), (Cell{' ', 15, 2}));
}

TEST(Console, BackspaceFollowsTheEchoBackAcrossARowEnd) {
  struct Case {
    std::vector<std::string> keys;
    std::string line, row_10_end, row_11_start;
  };
  const Case cases[] = {
      // a, b fill columns 79-80 and c wraps to row 11; two Backspaces lead back to column 80
      {{"a", "b", "c", "\b", "\b", "x", "\r"}, "ax", "ax", " "},
      // Backspace while the wrap after column 80 is still pending
      {{"a", "b", "\b", "y", "\r"}, "ay", "ay", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TestTerminal terminal(c.keys);
    Console console(terminal);
    // Two cells are left in the row, so the second character fills column 80 and leaves the wrap
    // pending.
    console.screen.locate(10, 79);
    EXPECT_EQ(console.read_line(), c.line);
    EXPECT_EQ(cells_text(console.screen, 10, 79, 80), c.row_10_end);
    EXPECT_EQ(cells_text(console.screen, 11, 1, 1), c.row_11_start);
    EXPECT_EQ(console.screen.cursor_row(), 11);  // one line end after column 80
    EXPECT_EQ(console.screen.cursor_column(), 1);
  }
}

TEST(Console, KeyReadsShowTheScreenFirst) {
  TestTerminal terminal({"x", "\0H"s});
  Console console(terminal);
  EXPECT_EQ(console.wait_key(), "x");
  EXPECT_EQ(console.poll_key(), "\0H"s);
  EXPECT_EQ(terminal.presents, 2);
  // The third read finds no key, yet the count below rises to 3, because the screen is shown
  // before the read.
  EXPECT_THROW(console.poll_key(), TestTerminal::OutOfKeys);
  EXPECT_EQ(terminal.presents, 3);
}

TEST(Console, KeyReadsFailOnceTheKeyboardInputHasEnded) {
  test::TestDescriptors descriptors;
  descriptors.end_pipe();
  PlainTerminal terminal(descriptors.pipe_read, descriptors.null_device, GlyphSet::utf8, -1);
  Console console(terminal);
  // Both reads run on the same console, so the second also shows that an ended input goes on
  // failing.
  for (const auto& read : {std::function<void()>([&] { console.wait_key(); }),
                           std::function<void()>([&] { console.poll_key(); })}) {
    try {
      read();
      // Reached only if the read returns; without it a missing exception would pass unnoticed.
      ADD_FAILURE() << "a key was read from an ended input";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), message::input_past_end);
    }
  }
}

TEST(Console, RefreshShowsAtMostEveryThirtiethOfASecond) {
  using std::chrono::nanoseconds;
  // In whole nanoseconds this is 33,333,333, rounded down like the interval in refresh(). Half of
  // it is 16,666,666, so two halves and one nanosecond make up exactly one interval.
  const nanoseconds thirtieth = std::chrono::duration_cast<nanoseconds>(std::chrono::seconds(1)) / 30;
  struct Step {
    nanoseconds later;
    void (Console::*call)();
    // The total number of showings after the step, not those the step adds.
    int presents;
  };
  // The second step stops one nanosecond short of the interval and the third reaches it exactly,
  // which must be enough. After show() the count starts afresh: 16,666,667 ns later is too early,
  // another 16,666,666 ns completes the interval.
  const Step steps[] = {
      {nanoseconds(0), &Console::refresh, 1},  // the first refresh shows
      {thirtieth - nanoseconds(1), &Console::refresh, 1},
      {nanoseconds(1), &Console::refresh, 2},  // a thirtieth after the last showing
      {thirtieth / 2, &Console::show, 3},      // at once, and it counts as a showing
      {thirtieth / 2 + nanoseconds(1), &Console::refresh, 3},
      {thirtieth / 2, &Console::refresh, 4},
  };
  std::chrono::steady_clock::time_point now{};
  TestTerminal terminal;
  // The clock reads `now` by reference, so time moves only by the steps and the test does not
  // depend on the machine's speed.
  Console console(terminal, [&] { return now; });
  for (std::size_t step = 0; step < std::size(steps); ++step) {
    SCOPED_TRACE(step);
    now += steps[step].later;
    (console.*steps[step].call)();
    EXPECT_EQ(terminal.presents, steps[step].presents);
  }
}

TEST(Console, FailureReportOnAnInteractiveTerminalWaitsForANewKey) {
  TestTerminal terminal({"q"});
  Console console(terminal);
  console.report_failure(Failure(message::file_not_found, "reading MORCST.CFG"), "morcst");
  EXPECT_TRUE(terminal.finished);
  EXPECT_EQ(terminal.error_output, "\nFile not found in morcst reading MORCST.CFG\n");
  EXPECT_EQ(terminal.plain_output, "\nHit any key to return to system\n");
  // Keys typed ahead are discarded once, so an old keystroke cannot answer the prompt.
  EXPECT_EQ(terminal.discards, 1);
  EXPECT_THROW(terminal.read_key(KeyWait::for_key), TestTerminal::OutOfKeys);  // the key was taken
}

TEST(Console, FailureReportWithoutTerminalReadsNoKey) {
  // Redirected streams make the terminal non-interactive. The key list is empty, so an attempt to
  // read one would throw.
  TestTerminal terminal({}, TestStreams::redirected);
  Console console(terminal);
  console.report_failure(Failure(message::illegal_function_call, "setting colour 32"), "colorcst");
  EXPECT_TRUE(terminal.finished);
  EXPECT_EQ(terminal.error_output, "\nIllegal function call in colorcst setting colour 32\n");
  EXPECT_EQ(terminal.plain_output, "");
  EXPECT_EQ(terminal.discards, 0);
}

// Warnings written while the screen is up would break into it: they wait for the end.
TEST(Console, WarningsFollowTheScreenOnStandardErrorBeforeTheReport) {
  TestTerminal terminal({}, TestStreams::redirected);
  Console console(terminal);
  console.warn("morcst: warning: one");
  console.warn("morcst: warning: two");
  console.show();
  EXPECT_EQ(terminal.error_output, "");
  console.report_failure(Failure(message::overflow, "scanning user record 2"), "morcst");
  // The empty line between the warnings and the report is the line break that opens the report.
  EXPECT_EQ(terminal.error_output,
            "morcst: warning: one\nmorcst: warning: two\n\nOverflow in morcst scanning user record 2\n");

  TestTerminal normal_end({}, TestStreams::redirected);
  Console ending(normal_end);
  ending.warn("morcst: warning: once");
  ending.finish();
  // The second call must add nothing: the warnings were dropped after the first one wrote them.
  ending.finish();
  EXPECT_EQ(normal_end.error_output, "morcst: warning: once\n");
  EXPECT_EQ(normal_end.plain_output, "");
}

// A pipe's reading end takes no write, the null device takes every one. Whatever writes
// come after a failed one, the terminal keeps its error.
TEST(Terminals, KeepTheErrorOfAFailedWriteToStandardOutput) {
  CST_POSIX_ONLY();
  test::TestDescriptors descriptors;
  Screen screen;
  screen.print("Reading MORCST.CFG file ...");
  for (const int out_fd : {descriptors.null_device, descriptors.pipe_read}) {
    SCOPED_TRACE(out_fd);
    const bool failing = out_fd == descriptors.pipe_read;
    // Each way of writing gets a terminal of its own, since an error kept from one of them would
    // hide that another failed to record its own.
    PlainTerminal finished(descriptors.pipe_read, out_fd, GlyphSet::utf8, -1);
    finished.finish(screen);
    EXPECT_EQ(finished.output_error() != 0, failing);
    PlainTerminal closing(descriptors.pipe_read, out_fd, GlyphSet::utf8, -1);
    closing.write_plain("display screen: RANKING.BBS (not written)\n");
    // An empty write after the failed one, which must not reset the error that was kept.
    closing.write_plain("");
    EXPECT_EQ(closing.output_error() != 0, failing);
    AnsiTerminal drawn(descriptors.pipe_read, out_fd, GlyphSet::utf8);
    drawn.present(screen);
    EXPECT_EQ(drawn.output_error() != 0, failing);
  }
}

// Output that never arrived fails the normal end once all has been written; the failure
// report that follows says so and fails no more.
TEST(Console, AFailedWriteToStandardOutputFailsTheNormalEnd) {
  TestTerminal terminal({}, TestStreams::redirected);
  terminal.output_error_code = ENOSPC;
  Console console(terminal);
  console.warn("morcst: warning: once");
  EXPECT_THAT([&] { console.finish("closing text\n"); },
              ::testing::ThrowsMessage<Failure>("Disk full in writing standard output"));
  // The closing text has gone out although finish() threw: the error is looked at only after the
  // warnings and the text are written.
  EXPECT_EQ(terminal.plain_output, "closing text\n");
  console.report_failure(Failure(message::disk_full, "writing standard output"), "morcst");
  // The warning appears once, before the report, and the output error that is still set does not
  // make report_failure() throw.
  EXPECT_EQ(terminal.error_output, "morcst: warning: once\n\nDisk full in morcst writing standard output\n");
}

}  // namespace
}  // namespace cst

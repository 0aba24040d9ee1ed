// The command interpreter stand-in as the ranking program starts it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/support.h"

namespace cst::e2e {
namespace {

// Runs the dosshell program in fresh temporary directories and checks its exit code, its two
// output streams and the files it leaves behind. Each test plants its files, passes a command line
// through the dosshell() helper and compares bytes, so line ends count. SORT, DEL, the refusals
// and the program's own options are covered in turn; the last test goes through /bin/sh instead,
// to run the program under a file size limit. In this sample each name fills 25 columns, so the
// points start at column 26, the key that /+26 selects.
const std::string rank_lines = crlf_lines({
    "Night Owl                000055 Newcomer",
    "First User               000658 Gold",
    "Second User              000100 Regular",
    "Third User               000658 Gold",
});
// Highest points first. First User and Third User have equal keys (000658 Gold) and keep their
// input order, so /R must not be done by sorting upwards and turning the whole list round.
const std::string sorted_rank_lines = crlf_lines({
    "First User               000658 Gold",
    "Third User               000658 Gold",
    "Second User              000100 Regular",
    "Night Owl                000055 Newcomer",
});

// What the stand-in's standard output comes back as: text, or the bytes as they are.
enum class Output { text, bytes };

// Runs the stand-in in `dir`. What SORT writes to standard output is bytes, and comes
// back as they are when asked for; the usage is text.
RunResult dosshell(const TempDir& dir, std::vector<std::string> arguments, std::string input = "",
                   Output output = Output::text) {
  RunOptions options;
  options.arguments = std::move(arguments);
  options.directory = dir.path();
  options.input = std::move(input);
  options.output_bytes = output == Output::bytes;
  return run(built_program("dosshell"), options);
}

// The spellings vary spacing, letter case, the order of switches and redirections, and how the
// command is split into arguments; the last one passes /c and the command as a single argument.
TEST(DosshellSort, SortsBetweenTheRedirectedFilesWrittenAnyWay) {
  const std::vector<std::vector<std::string>> commands = {
      {"/C", "SORT /R /+26 <RANK.DAT >RANK2.DAT"},
      {"/C", "SORT /R /+26 < RANK.DAT > RANK2.DAT"},
      {"/C", "sort >rank2.dat /r <Rank.Dat /+26"},
      {"/C", "SORT/R/+26<RANK.DAT>RANK2.DAT"},
      {"/C", "SORT", "/R", "/+26", "<RANK.DAT", ">RANK2.DAT"},
      {"/c SORT /R /+26 <RANK.DAT >RANK2.DAT"},
  };
  for (const auto& arguments : commands) {
    TempDir dir;
    write_bytes(dir / "rank.dat", rank_lines);      // found although the case differs
    // Where file names are case-sensitive, the command that says rank2.dat must still replace this
    // file: a second file beside it would leave the old text here and fail the comparison.
    write_bytes(dir / "RANK2.DAT", "an old, longer file\r\n\r\n\r\n");
    RunResult result = dosshell(dir, arguments);
    EXPECT_EQ(result.exit_code, 0) << arguments.back();
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(read_bytes(dir / "RANK2.DAT"), sorted_rank_lines) << arguments.back();
  }
}

TEST(DosshellSort, ReadsStandardInputAndWritesStandardOutputWithCrLf) {
  TempDir dir;
  // LF, CR and CR LF each end a line, and Ctrl-Z ends the input, so "after the end" is dropped
  // while the unfinished "d" still counts as a line. The literal is split because \x1a would
  // otherwise take the "a" of "after" as another hex digit.
  RunResult result = dosshell(dir, {"/C", "SORT"}, "b\nc\ra\r\nd\x1a" "after the end\r\n", Output::bytes);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "a\r\nb\r\nc\r\nd\r\n");

  result = dosshell(dir, {"/C", "SORT >OUT.TXT"}, "y\r\nx");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(read_bytes(dir / "OUT.TXT"), "x\r\ny\r\n");

  write_bytes(dir / "IN.TXT", "");
  // Empty input gives empty output, not a lone CR LF.
  result = dosshell(dir, {"/C", "SORT /R <IN.TXT"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "");
}

TEST(DosshellSort, AMissingInputIsFileNotFoundAndCreatesNoOutput) {
  TempDir dir;
  RunResult result = dosshell(dir, {"/C", "SORT /R /+26 <RANK.DAT >RANK2.DAT"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "File not found in dosshell opening RANK.DAT\n");
  // The output file may be created only once the input has been opened.
  EXPECT_FALSE(std::filesystem::exists(dir / "RANK2.DAT"));
}

TEST(DosshellDel, DeletesOneFileFoundTheDosWay) {
  TempDir dir;
  std::filesystem::create_directory(dir / "Temp");
  write_bytes(dir / "Temp" / "rank.dat", "x\r\n");
  write_bytes(dir / "RANK2.DAT", "y\r\n");

  // The backslash separates directories, and both Temp and rank.dat are found although their case
  // differs.
  EXPECT_EQ(dosshell(dir, {"/C", "DEL TEMP\\RANK.DAT"}).exit_code, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "Temp" / "rank.dat"));
  RunResult result = dosshell(dir, {"/C", "del", "rank2.dat"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "RANK2.DAT"));
}

TEST(DosshellDel, AMissingFileIsFileNotFoundAndADirectoryStays) {
  TempDir dir;
  RunResult result = dosshell(dir, {"/C", "DEL RANK.DAT"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "File not found in dosshell deleting RANK.DAT\n");

  std::filesystem::create_directory(dir / "BOARD");
  result = dosshell(dir, {"/C", "DEL BOARD"});
  EXPECT_EQ(result.exit_code, 1);
  // The wording for a directory is left open; only some message is required.
  EXPECT_NE(result.err, "");
  EXPECT_TRUE(std::filesystem::exists(dir / "BOARD"));
}

TEST(Dosshell, AnswersAnythingElseWithBadCommand) {
  // Among these are a column below 1, an input file named without "<", a redirection without a
  // name, and DEL with no name or two. DIR >LIST.TXT shows that a refused command does not create
  // its output file either.
  for (std::string command : {"FORMAT C:", "SORT /X", "SORT /+0", "SORT RANK.DAT", "DEL", "DEL A B",
                              "DEL /P A", "SORT <", "DIR >LIST.TXT"}) {
    TempDir dir;
    RunResult result = dosshell(dir, {"/C", command});
    EXPECT_EQ(result.exit_code, 1) << command;
    EXPECT_EQ(result.err, "Bad command or file name\n") << command;
    EXPECT_FALSE(std::filesystem::exists(dir / "LIST.TXT")) << command;
  }
}

TEST(Dosshell, AnswersHelpAndVersionAndRefusesAnythingButTheCommandSwitch) {
  TempDir dir;
  RunResult result = dosshell(dir, {"--help"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.out, ::testing::StartsWith("usage: dosshell /C command\n"));
  result = dosshell(dir, {"--version"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, "dosshell " CST_VERSION "\n");
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"SORT"}, {"-x", "/C", "SORT"}, {"--bogus"}}) {
    result = dosshell(dir, arguments);
    // Exit code 2 marks a wrong call of the program itself; a command that fails after /C gives 1.
    EXPECT_EQ(result.exit_code, 2) << arguments.size();
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, ::testing::HasSubstr("usage: dosshell /C command\n"));
  }
  // Without arguments there is nothing to name: the usage alone.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{}, {"--"}}) {
    result = dosshell(dir, arguments);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.err, "usage: dosshell /C command\nTry 'dosshell --help' for more.\n");
  }
  // An empty command does nothing and succeeds.
  EXPECT_EQ(dosshell(dir, {"/C"}).exit_code, 0);
  // After the switch everything is the command, even what looks like an option.
  EXPECT_EQ(dosshell(dir, {"/C", "--help"}).err, "Bad command or file name\n");
}

// A file size limit stands in for a full disk: the output file stays as it was.
TEST(DosshellSort, WritesItsOutputFileWholeOrNotAtAll) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  TempDir dir;
  // Each line takes 42 bytes with its CR LF, 840,000 in all, far above the limit set below.
  std::vector<std::string> lines(20000, "Night Owl                000055 Newcomer");
  write_bytes(dir / "RANK.DAT", crlf_lines(lines));
  write_bytes(dir / "RANK2.DAT", "the earlier output\r\n");
  RunOptions options;
  options.directory = dir.path();
  // Ignoring XFSZ carries over exec, so a write past the limit returns an error instead of killing
  // the program. The "sh" fills $0, which makes "$@" start at the program's path.
  options.arguments = {"-c", "trap '' XFSZ; ulimit -f 64 && exec \"$@\"", "sh", built_program("dosshell").string(),
                       "/C", "SORT /R /+26 <RANK.DAT >RANK2.DAT"};
  const RunResult result = run("/bin/sh", options);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.err, ::testing::EndsWith(" in dosshell writing RANK2.DAT\n"));
  EXPECT_EQ(read_bytes(dir / "RANK2.DAT"), "the earlier output\r\n");
  // No partly written temporary file may remain beside the two.
  EXPECT_EQ(test::listing(dir.path()), (std::vector<std::string>{"RANK.DAT", "RANK2.DAT"}));
#endif
}

}  // namespace
}  // namespace cst::e2e

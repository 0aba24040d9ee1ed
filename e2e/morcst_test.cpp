// morcst run in a temporary board directory, as the sysop or a cron job runs it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <set>

#include "e2e/support.h"
#include "ranker/test_board.h"

namespace cst::e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

const std::vector<std::string> sample_config = {
    "Harbour Gate", "(unused)", "", "RANKING", "[page top]", "[page end]", "20",
    "1", "1", "0", "0", "Y", "Newcomer", "90", "100",
    "100", "Regular", "20", "500", "Veteran", "30"};

const std::vector<std::string> sample_scheme = {"1", "2", "3",  "4",  "5",  "6",  "7", "8", "9",
                                                "10", "11", "12", "13", "14", "15", "1", "2"};

// The bytes of the user file where two records' levels are `levels` (record, level).
std::string with_levels(std::string users, const std::vector<std::pair<int, std::int16_t>>& levels) {
  for (auto [record, level] : levels) {
    const auto at = static_cast<std::size_t>(record - 1) * 256 + 133;
    users[at] = static_cast<char>(level & 0xFF);
    users[at + 1] = static_cast<char>((level >> 8) & 0xFF);
  }
  return users;
}

// A table row of the display screen as the scheme above colours it.
std::string row_line(int rank, const std::string& name, const std::string& points, const std::string& title) {
  const auto left = [](const std::string& text, std::size_t width) {
    return std::string(width - text.size(), ' ') + text;
  };
  const std::string bar = "\xB3";
  return bar + "@X0E" + left(std::to_string(rank), 6) + "  @X09" + bar + " @X0F" + name +
         std::string(25 - name.size(), ' ') + " @X09" + bar + " @X01" + left(points, 6) + " @X09" + bar +
         "@X02 " + title + std::string(27 - title.size(), ' ') + "@X09" + bar;
}

// The display screen's lines with the update line's date and time checked and replaced.
std::vector<std::string> normalised_lines(const std::string& screen) {
  static const std::regex moment("@X06(\\d\\d)-(\\d\\d)-(\\d{4})@X07 at @X08(\\d\\d):(\\d\\d):(\\d\\d)");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = screen.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(std::regex_replace(screen.substr(start, end - start), moment,
                                       "@X06MM-DD-YYYY@X07 at @X08HH:MM:SS"));
  }
  EXPECT_EQ(start, screen.size()) << "text after the last CR LF";
  return lines;
}

class Morcst : public ::testing::Test {
 public:
  TempDir board;
  std::vector<std::string> config = sample_config;
  std::vector<std::string> scheme = sample_scheme;
  std::vector<test::UserRecord> users;
  std::string exclusions = "GUEST\r\n";
  std::map<std::string, std::string> environment;
  // Files of the board that run_morcst() leaves out.
  std::set<std::string> missing;

  fs::path at(const std::string& name) const { return board / name; }

  RunResult run_morcst() {
    const std::pair<std::string, std::string> files[] = {
        {"MORCST.CFG", crlf_lines(config)},
        {"COLORCST.DAT", crlf_lines(scheme)},
        {"USERS.DAT", test::user_file_bytes(users)},
        {"DONTRANK.DAT", exclusions},
    };
    for (const auto& [name, bytes] : files) {
      fs::remove(at(name));
      if (!missing.contains(name)) write_bytes(at(name), bytes);
    }
    return run_in_board();
  }

  // Runs morcst on the files as they are now.
  RunResult run_in_board() {
    RunOptions options;
    options.directory = board.path();
    options.environment = environment;
    options.unset_environment = {"COMSPEC"};
    return run(built_program("morcst"), options);
  }

  void expect_temporary_files_gone() {
    EXPECT_FALSE(fs::exists(at("RANK.DAT")));
    EXPECT_FALSE(fs::exists(at("RANK2.DAT")));
  }
};

TEST_F(Morcst, RanksTheBoardAndWritesTheDisplayScreen) {
  users = {
      {.name = "Night Owl", .level = 10, .counter_a = 600, .counter_b = 58},
      {.name = "Sysop", .level = 255, .counter_a = 9999},
      {.name = "Guest", .level = 5, .counter_a = 50},
      {.name = "Newbie", .level = 5, .counter_a = 42},
      {.name = "Regular Joe", .level = 50, .counter_a = 100},
  };
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
  EXPECT_THAT(result.out, HasSubstr("MorCallerStandings v2.0\n\n\nReading MORCST.CFG file ...\n"
                                    "Reading COLORCST.DAT file ...\nPulling data on user number 5 ...\n"
                                    "Sorting data ...\nCreating display screen RANKING.BBS ...\n"
                                    "Deleting temporary files ...\n"));
  expect_temporary_files_gone();
  // Veteran and then the top user's level; Regular's level lowered; the rest as they were.
  EXPECT_EQ(read_bytes(at("USERS.DAT")), with_levels(test::user_file_bytes(users), {{1, 90}, {5, 20}}));

  const std::vector<std::string> lines = normalised_lines(read_bytes(at("RANKING.BBS")));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "@X0F[page top]");
  EXPECT_EQ(lines[1], std::string(18, ' ') + "@X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS");
  EXPECT_EQ(lines[2], std::string(20, ' ') + "@X04last @X05update @X06MM-DD-YYYY@X07 at @X08HH:MM:SS");
  EXPECT_EQ(lines[6], row_line(1, "Night Owl", "658", "Veteran"));
  EXPECT_EQ(lines[7], row_line(2, "Regular Joe", "100", "Regular"));
  EXPECT_EQ(lines[8], row_line(3, "Newbie", "42", "Newcomer"));
  EXPECT_EQ(lines[11], "@X0F[page end]");
}

TEST_F(Morcst, PromotesEveryRecordOfTheTopUsersName) {
  users = {
      {.name = "Rusty Nail", .level = 10, .counter_a = 700},
      {.name = "Other", .level = 10, .counter_a = 200},
      {.name = "Rusty Nail", .level = 150, .counter_a = 1},  // left out by its level, promoted all the same
      {.name = "rusty nail", .level = 10, .counter_a = 1},
  };
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.out;
  EXPECT_EQ(read_bytes(at("USERS.DAT")),
            with_levels(test::user_file_bytes(users), {{1, 90}, {2, 20}, {3, 90}}));
}

TEST_F(Morcst, WithoutLevelUpdatesTheUserFileStaysAsItWas) {
  config[11] = "Yes";
  users = {{.name = "Rusty Nail", .level = 10, .counter_a = 700}, {.name = "Other", .counter_a = 200}};
  ASSERT_EQ(run_morcst().exit_code, 0);
  EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(users));
}

TEST_F(Morcst, LeavesThePartialRecordAtTheEndOfTheUserFileAlone) {
  users = {{.name = "Night Owl", .counter_a = 600}, {.name = "Newbie", .counter_a = 1}};
  const std::string tail(100, '\x7F');
  write_bytes(at("MORCST.CFG"), crlf_lines(config));
  write_bytes(at("COLORCST.DAT"), crlf_lines(scheme));
  write_bytes(at("USERS.DAT"), test::user_file_bytes(users) + tail);
  const RunResult result = run_in_board();
  ASSERT_EQ(result.exit_code, 0) << result.out;
  EXPECT_THAT(result.out, HasSubstr("Pulling data on user number 2 ..."));
  EXPECT_THAT(result.out, Not(HasSubstr("user number 3")));
  EXPECT_EQ(read_bytes(at("USERS.DAT")), with_levels(test::user_file_bytes(users), {{1, 90}}) + tail);
}

TEST_F(Morcst, NobodyRankedWithThePromotionOnGivesAnEmptyTable) {
  const std::vector<std::vector<test::UserRecord>> boards = {
      {},                                               // no records at all
      {{.name = "Sysop", .level = 255, .counter_a = 5}},  // nobody below the exclusion level
      {{.name = "Guest", .counter_a = 5}},              // every candidate on the list
  };
  for (const auto& board_users : boards) {
    users = board_users;
    const RunResult result = run_morcst();
    ASSERT_EQ(result.exit_code, 0) << result.out;
    expect_temporary_files_gone();
    EXPECT_EQ(read_bytes(at("USERS.DAT")), test::user_file_bytes(users));
    const std::vector<std::string> lines = normalised_lines(read_bytes(at("RANKING.BBS")));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[8], "@X0F[page end]");
  }
}

// A failure ends the run with its report and exit code 1, and leaves the earlier display
// screen in place.
struct FailureCase {
  std::string what;
  std::function<void(Morcst&)> arrange;
  std::string report;
  bool rank_file_left = false;
};

TEST_F(Morcst, FailuresAreReportedWithTheirPlace) {
  const FailureCase cases[] = {
      {"no MORCST.CFG", [](Morcst& m) { m.missing = {"MORCST.CFG"}; }, "File not found in morcst reading MORCST.CFG"},
      {"14 config lines", [](Morcst& m) { m.config.resize(14); },
       "Input past end of file in morcst reading MORCST.CFG"},
      {"a title row cut short", [](Morcst& m) { m.config.resize(20); },
       "Input past end of file in morcst reading MORCST.CFG"},
      {"no COLORCST.DAT", [](Morcst& m) { m.missing = {"COLORCST.DAT"}; }, "File not found in morcst reading COLORCST.DAT"},
      {"16 scheme lines", [](Morcst& m) { m.scheme.resize(16); },
       "Input past end of file in morcst reading COLORCST.DAT"},
      {"no users directory", [](Morcst& m) { m.config[2] = "NOWHERE\\"; },
       "Path not found in morcst opening NOWHERE\\USERS.DAT"},
      {"a drive letter", [](Morcst& m) { m.config[2] = "C:\\BBS\\"; },
       "Path not found in morcst opening C:\\BBS\\USERS.DAT"},
      {"seven-digit points", [](Morcst& m) { m.config[8] = "10"; },
       "Overflow in morcst scanning user record 2"},
      {"a title level beyond 16 bits", [](Morcst& m) { m.config[20] = "32768"; },
       "Overflow in morcst scanning user record 2"},
      {"a top level beyond 16 bits", [](Morcst& m) { m.config[13] = "-32769"; },
       "Overflow in morcst promoting user record 2", true},
      {"no display screen directory", [](Morcst& m) { m.config[3] = "NODIR\\RANKING"; },
       "Path not found in morcst writing NODIR\\RANKING.BBS", true},
      {"an interpreter that is not there",
       [](Morcst& m) { m.environment["COMSPEC"] = (m.board / "missing").string(); },
       "Illegal function call in morcst starting " + (board / "missing").string() +
           " for SORT /R /+26 <RANK.DAT >RANK2.DAT",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    config = sample_config;
    scheme = sample_scheme;
    environment.clear();
    missing.clear();
    users = {{.name = "Low", .counter_a = 1}, {.name = "Top", .counter_b = 100000}};
    c.arrange(*this);
    fs::remove(at("RANK.DAT"));
    write_bytes(at("RANKING.BBS"), "the earlier screen");
    const RunResult result = run_morcst();
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "\n" + c.report + "\n");
    EXPECT_THAT(result.out, HasSubstr("MorCallerStandings v2.0\n"));
    EXPECT_EQ(read_bytes(at("RANKING.BBS")), "the earlier screen");
    EXPECT_EQ(fs::exists(at("RANK.DAT")), c.rank_file_left);
  }
}

// Binary bytes, NULs, an endless line and Ctrl-Z in the middle of the files: the run may
// fail, but it never crashes and never changes a byte of the user file but the levels.
TEST_F(Morcst, GarbageInTheFilesNeverCorruptsTheUserFile) {
  std::mt19937 random(7);
  const auto garbage = [&random](std::size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
  };
  // Text without CR, LF and Ctrl-Z, so that the configuration keeps its lines.
  const auto line_garbage = [&garbage](std::size_t size) {
    std::string text = garbage(size);
    for (char& byte : text) byte = byte == '\r' || byte == '\n' || byte == '\x1A' ? '\x07' : byte;
    return text;
  };
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    config = sample_config;
    config[0] = line_garbage(50);
    config[7] = "1\x01\xFF\x80";
    config[8] = "0";
    config[12] = line_garbage(40);
    config.insert(config.end(), {line_garbage(10).replace(3, 1, "\0", 1), line_garbage(30), "20"});
    write_bytes(at("MORCST.CFG"), crlf_lines(config) + "\x1A" + garbage(20));
    write_bytes(at("COLORCST.DAT"), crlf_lines(scheme));
    write_bytes(at("DONTRANK.DAT"), garbage(300) + std::string(1 << 20, 'x') + "\x1A" "Guest");
    std::string user_file = garbage(256 * 20 + 77);
    // Every other record gets a NUL in its name field, the rest keep 31 random bytes.
    for (std::size_t record = 0; record < 20; record += 2) user_file[record * 256 + random() % 31] = '\0';
    write_bytes(at("USERS.DAT"), user_file);

    const RunResult result = run_in_board();
    ASSERT_TRUE(result.exit_code == 0 || result.exit_code == 1) << result.exit_code << result.out;
    if (result.exit_code == 1) {
      EXPECT_THAT(result.err, HasSubstr(" in morcst "));
    }
    std::string after = read_bytes(at("USERS.DAT"));
    ASSERT_EQ(after.size(), user_file.size());
    for (std::size_t record = 0; record < 20; ++record) {
      after.replace(record * 256 + 133, 2, user_file, record * 256 + 133, 2);
    }
    EXPECT_EQ(after, user_file);
  }
}

// Files written by Linux tools end their lines with a lone LF: printf, echo >>, editors
// set to Unix line ends. The display screen is CR LF all the same.
TEST_F(Morcst, ReadsTextFilesWithLinuxLineEnds) {
  const auto lf_lines = [](const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
  };
  users = {
      {.name = "Guest", .level = 10, .counter_a = 600},  // would be a Veteran at level 30
      {.name = "Test Account", .level = 10, .counter_a = 200},
      {.name = "Night Owl", .level = 10, .counter_a = 50},
  };
  write_bytes(at("MORCST.CFG"), lf_lines(config));
  write_bytes(at("COLORCST.DAT"), lf_lines(scheme));
  write_bytes(at("USERS.DAT"), test::user_file_bytes(users));
  write_bytes(at("DONTRANK.DAT"), "GUEST\ntest account\n");
  const RunResult result = run_in_board();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_bytes(at("USERS.DAT")), with_levels(test::user_file_bytes(users), {{3, 90}}));
  const std::string screen = read_bytes(at("RANKING.BBS"));
  const std::vector<std::string> lines = normalised_lines(screen);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 10);  // no lone LF in a line
  EXPECT_EQ(lines[1], std::string(18, ' ') + "@X01Harbour Gate@X02 presents@X03 CALLERSTANDINGS");
  EXPECT_EQ(lines[6], row_line(1, "Night Owl", "50", "Newcomer"));
}

// Control bytes in names: a CR or LF would split the rank line (the rest of this CR's
// line sorted first, a fake top user), a Ctrl-Z would end RANK2.DAT, ESC and BEL would
// reach the callers' terminals. Each is a blank in its row, and every user has one row.
TEST_F(Morcst, DamagedNamesShowBlanksAndMakeNoRowsOfTheirOwn) {
  users = {
      {.name = "Real Top", .level = 10, .counter_a = 700},
      {.name = "x\rFake Top", .level = 10, .counter_a = 55},
      {.name = "Mid\x1A" "dle", .level = 10, .counter_a = 300},
      {.name = "Esc\x1B[5mBel\x07", .level = 10, .counter_a = 200},
      {.name = "Last\nOne", .level = 10, .counter_a = 100},
  };
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const std::string screen = read_bytes(at("RANKING.BBS"));
  EXPECT_EQ(screen.find_first_of("\x1A\x1B\x07"), std::string::npos);
  const std::vector<std::string> lines = normalised_lines(screen);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[6], row_line(1, "Real Top", "700", "Veteran"));
  EXPECT_EQ(lines[7], row_line(2, "Mid dle", "300", "Regular"));
  EXPECT_EQ(lines[8], row_line(3, "Esc [5mBel ", "200", "Regular"));
  EXPECT_EQ(lines[9], row_line(4, "Last One", "100", "Regular"));
  EXPECT_EQ(lines[10], row_line(5, "x Fake Top", "55", "Newcomer"));
  EXPECT_EQ(read_bytes(at("USERS.DAT")),
            with_levels(test::user_file_bytes(users), {{1, 90}, {3, 20}, {4, 20}, {5, 20}}));
}

// The rank line loses the blank at the end of the top user's name; the comparison drops
// it from every name, so the top user is promoted, with every record of the same name.
TEST_F(Morcst, PromotesATopUserWhoseNameEndsInABlank) {
  users = {
      {.name = "Night Owl ", .level = 10, .counter_a = 700},
      {.name = "Night Owl", .level = 10, .counter_a = 200},
      {.name = "Night Owls", .level = 10, .counter_a = 100},
  };
  const RunResult result = run_morcst();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(read_bytes(at("USERS.DAT")),
            with_levels(test::user_file_bytes(users), {{1, 90}, {2, 90}, {3, 20}}));
}

// users_dir without its trailing slash: data + USERS.DAT is not there. An empty ranking
// must not replace the real one.
TEST_F(Morcst, AMissingUserFileFailsAndCreatesNothing) {
  config[2] = "data";
  users = {{.name = "Night Owl", .counter_a = 600}};
  missing = {"USERS.DAT"};
  fs::create_directory(at("data"));
  write_bytes(at("data") / "USERS.DAT", test::user_file_bytes(users));
  const RunResult result = run_morcst();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "\nFile not found in morcst opening dataUSERS.DAT\n");
  EXPECT_THAT(test::listing(board.path()),
              ::testing::ElementsAre("COLORCST.DAT", "DONTRANK.DAT", "MORCST.CFG", "data"));
  EXPECT_EQ(read_bytes(at("data") / "USERS.DAT"), test::user_file_bytes(users));
}

// An argument is looked at before anything else: nothing of the board is read or written.
TEST_F(Morcst, AnswersHelpAndVersionAndRefusesOtherArguments) {
  users = {{.name = "Night Owl", .counter_a = 600}};
  const struct {
    std::vector<std::string> arguments;
    int exit_code;
    std::string out_start, err_start;
  } cases[] = {
      {{"--help"}, 0, "usage: morcst\n", ""},
      {{"--help", "extra"}, 0, "usage: morcst\n", ""},
      {{"--version"}, 0, "morcst " CST_VERSION "\n", ""},
      {{"extra"}, 2, "", "morcst: unknown or incomplete argument 'extra'\nusage: morcst\n"},
      {{"-C", "."}, 2, "", "morcst: unknown or incomplete argument '-C'\nusage: morcst\n"},
      {{"--dry-run", "--help"}, 2, "", "morcst: unknown or incomplete argument '--dry-run'\n"},
  };
  run_morcst();
  fs::remove(at("RANKING.BBS"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    RunOptions options;
    options.arguments = c.arguments;
    options.directory = board.path();
    expect_answer(run(built_program("morcst"), options), c.exit_code, c.out_start, c.err_start);
    EXPECT_EQ(read_bytes(at("USERS.DAT")), with_levels(test::user_file_bytes(users), {{1, 90}}));
    EXPECT_FALSE(fs::exists(at("RANKING.BBS")));
  }
}

// The list still counts as empty, so everybody is ranked, but the sysop is told once.
// A directory in its place cannot be read, by root neither.
TEST_F(Morcst, WarnsOnceOfAnExclusionListThatCannotBeRead) {
  users = {{.name = "Guest", .counter_a = 50}, {.name = "Night Owl", .counter_a = 600},
           {.name = "Newbie", .counter_a = 5}};
  write_bytes(at("MORCST.CFG"), crlf_lines(config));
  write_bytes(at("COLORCST.DAT"), crlf_lines(scheme));
  write_bytes(at("USERS.DAT"), test::user_file_bytes(users));
  fs::create_directory(at("DONTRANK.DAT"));
  const RunResult result = run_in_board();
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err,
            "morcst: warning: Path/File access error in reading DONTRANK.DAT; DONTRANK.DAT counts as empty\n");
  EXPECT_THAT(result.out, HasSubstr("Deleting temporary files ...\n"));
  const std::vector<std::string> lines = normalised_lines(read_bytes(at("RANKING.BBS")));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[7], row_line(2, "Guest", "50", "Newcomer"));
}

}  // namespace
}  // namespace cst::e2e

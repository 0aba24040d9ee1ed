// The display-screen viewer on a file.

#include <gtest/gtest.h>

#include "e2e/support.h"

namespace cst::e2e {
namespace {

RunResult bbsview(const TempDir& dir, std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  options.directory = dir.path();
  return run(built_program("bbsview"), options);
}

TEST(Bbsview, WritesColoursEvenIntoAPipeUnlessPlain) {
  TempDir dir;
  write_bytes(dir / "RANKING.BBS", "@X0FTop\r\n\xb3@X1E\x1b" "x\r\n");

  RunResult coloured = bbsview(dir, {"RANKING.BBS"});
  EXPECT_EQ(coloured.exit_code, 0);
  EXPECT_NE(coloured.out.find("Top\n\u2502"), std::string::npos);
  EXPECT_NE(coloured.out.find("\x1b["), std::string::npos);
  EXPECT_TRUE(coloured.out.ends_with("\x1b[0m"));

  RunResult plain = bbsview(dir, {"--plain", "RANKING.BBS"});
  EXPECT_EQ(plain.exit_code, 0);
  EXPECT_EQ(plain.out, "Top\n\u2502\u2190x\n");
}

TEST(Bbsview, AMissingFileIsAClearMessage) {
  TempDir dir;
  RunResult result = bbsview(dir, {"NOSUCH.BBS"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("File not found"), std::string::npos);
  EXPECT_NE(result.err.find("NOSUCH.BBS"), std::string::npos);
}

TEST(Bbsview, WantsOneFile) {
  TempDir dir;
  for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{
           {}, {"--plain"}, {"A.BBS", "B.BBS"}, {"--colour", "A.BBS"}})
    EXPECT_EQ(bbsview(dir, arguments).exit_code, 2) << arguments.size();
}

}  // namespace
}  // namespace cst::e2e

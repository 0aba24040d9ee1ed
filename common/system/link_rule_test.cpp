#include "common/system/link_rule.h"

#include <fcntl.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "testing/faulty_file_system.h"
#include "testing/file_test_support.h"

namespace cst {
namespace {

namespace fs = std::filesystem;
using ::testing::ThrowsMessage;

const std::string place = "reading BOARD.TXT";
const std::string refusal = "Permission denied in reading BOARD.TXT: a link that another user planted";

// Symbolic links of other users, which only POSIX systems have.
class LinkRule : public ::testing::Test {
 protected:
#ifndef _WIN32
  // What the file at `path` holds, opened under the rule.
  static std::string read_through(const fs::path& path) {
    const int fd = open_under_link_rule(path.string(), O_RDONLY, place);
    if (fd < 0) return "open failed: " + std::to_string(errno);
    char buffer[100];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    file_system().close(fd);
    return std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  }

  // Whether the kernel refuses every link of a path itself (openat2, Linux 5.6 and
  // later; qemu-user 7 passes no openat2 on).
  bool kernel_refuses_links() const {
    const int fd = file_system().open_without_links(dir.path().c_str(), O_RDONLY);
    if (fd >= 0) ::close(fd);
    return fd >= 0 || errno != ENOSYS;
  }

  // A symbolic link at `at` to `target`, of the user `owner`.
  static void link(const fs::path& target, const fs::path& at, unsigned owner) {
    fs::create_symlink(target, at);
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0) << at;
  }

  // A directory of the user `owner` that anyone may write into.
  static fs::path shared_directory(const fs::path& path, unsigned owner) {
    fs::create_directories(path);
    EXPECT_EQ(::chown(path.c_str(), owner, owner), 0) << path;
    fs::permissions(path, fs::perms(0777));
    return path;
  }

  // The path of a link in a shared directory to the file "secret" beside it.
  static fs::path plant(const fs::path& base, unsigned directory_owner, unsigned link_owner) {
    const fs::path path = shared_directory(base / "shared", directory_owner) / "BOARD.TXT";
    link(base / "secret", path, link_owner);
    return path;
  }
#endif

  test::TempDir dir;
};

// As root (uid 0), links of root and of nobody in directories of each; the file at the
// end of each path holds "secret".
TEST_F(LinkRule, FollowsOnlyLinksOfTheUserOrOfTheOwnerOfTheirDirectory) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
  const unsigned root = 0;
  const unsigned nobody = test::nobody;
  const struct {
    std::string what;
    std::function<fs::path(const fs::path& base)> plant;  // gives the path to open
    bool followed;
  } cases[] = {
      {"the user's own link", [&](const fs::path& base) { return plant(base, nobody, root); }, true},
      {"the link of the directory's owner", [&](const fs::path& base) { return plant(base, nobody, nobody); }, true},
      {"a relative link that leads out of its directory", [&](const fs::path& base) {
         link("../data/./secret", shared_directory(base / "shared", root) / "BOARD.TXT", root);
         fs::create_directory(base / "data");
         fs::rename(base / "secret", base / "data" / "secret");
         return base / "shared" / "BOARD.TXT";
       }, true},
      {"another user's link in a shared directory", [&](const fs::path& base) { return plant(base, root, nobody); },
       false},
      {"another user's link in place of a directory on the way", [&](const fs::path& base) {
         fs::create_directory(base / "private");
         fs::rename(base / "secret", base / "private" / "BOARD.TXT");
         link(base / "private", shared_directory(base / "shared", root) / "display", nobody);
         return base / "shared" / "display" / "BOARD.TXT";
       }, false},
      {"the user's own link to another user's link", [&](const fs::path& base) {
         link(base / "secret", shared_directory(base / "shared", root) / "planted", nobody);
         link(base / "shared" / "planted", base / "BOARD.TXT", root);
         return base / "BOARD.TXT";
       }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path base = dir / std::to_string(&c - cases);
    fs::create_directory(base);
    test::write_bytes(base / "secret", "secret");
    fs::permissions(base / "secret", fs::perms(0600));
    const fs::path path = c.plant(base);
    if (c.followed) {
      EXPECT_EQ(read_through(path), "secret");
    } else {
      EXPECT_THAT([&] { read_through(path); }, ThrowsMessage<Failure>(refusal));
    }
  }
#endif
}

// Whoever runs the tests: the user's own link is followed, and then, at the moment of
// the open, the directory it leads into is swapped for a link to another one.
TEST_F(LinkRule, ALinkPutOnTheWayAfterTheCheckIsRefused) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  fs::create_directories(dir / "boards");
  fs::create_directories(dir / "private");
  test::write_bytes(dir / "boards" / "board.txt", "public");
  test::write_bytes(dir / "private" / "board.txt", "secret");
  fs::create_symlink("boards/board.txt", dir / "BOARD.TXT");
  EXPECT_EQ(read_through(dir / "BOARD.TXT"), "public");
  if (!kernel_refuses_links()) GTEST_SKIP() << "no openat2: only a link in place of the file itself is refused then";

  test::FaultyFileSystem faults;
  // The first open of the target is the one after the check of the links.
  faults.before(test::Call::open, "board.txt", [&] {
    fs::rename(dir / "boards", dir / "old-boards");
    fs::create_directory_symlink("private", dir / "boards");
  });
  EXPECT_THAT([&] { read_through(dir / "BOARD.TXT"); }, ThrowsMessage<Failure>(refusal));
#endif
}

// A kernel without openat2 (ENOSYS): the rule still decides every link, and the open
// still follows none in the last component of the checked path.
TEST_F(LinkRule, WithoutTheKernelsRefusalOfLinksTheLastOneIsStillNotFollowed) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  test::write_bytes(dir / "board.txt", "public");
  fs::create_symlink("board.txt", dir / "BOARD.TXT");
  fs::create_symlink("board.txt", dir / "LAST.TXT");
  test::FaultyFileSystem faults;
  // The opens without links, each the first open of its path.
  for (const std::string name : {"BOARD.TXT", "board.txt", "LAST.TXT"}) faults.fail(test::Call::open, name, ENOSYS);
  EXPECT_EQ(read_through(dir / "BOARD.TXT"), "public");
  EXPECT_EQ(open_link_free((dir / "LAST.TXT").string(), O_RDONLY), -1);
  EXPECT_EQ(errno, ELOOP);
  EXPECT_THAT(faults.open_paths(), ::testing::IsEmpty()) << "the looks at the links leave nothing open";
#endif
}

// A relative path that comes back to where it started names the current directory, not
// the empty path, which a kernel without openat2 is then asked to open.
TEST_F(LinkRule, APathBackToWhereItStartedIsTheCurrentDirectory) {
  CST_POSIX_ONLY();
#ifndef _WIN32
  fs::create_directory(dir / "boards");
  const test::InDirectory inside(dir.path());
  for (const std::string path : {".", "boards/..", "./boards/../."}) {
    EXPECT_EQ(path_without_links(path, place).string(), ".") << path;
  }
#endif
}

}  // namespace
}  // namespace cst

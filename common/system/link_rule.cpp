#include "common/system/link_rule.h"

#include <fcntl.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "common/system/file_system.h"
#include "common/system/utf8_path.h"

namespace cst {

namespace {

constexpr std::string_view planted_link = ": a link that another user planted";

#ifndef _WIN32
constexpr int link_limit = 40;  // the kernel's own limit on the links of one path

// A path taken apart: what is settled (no link in it), and what is still to walk, its
// next component last.
struct Walk {
  bool absolute = false;
  std::vector<std::string> settled;
  std::vector<std::string> ahead;

  // Puts the components of `path` in front of those still ahead; an absolute path
  // starts again from the root.
  void take(std::string_view path) {
    if (path.starts_with('/')) {
      absolute = true;
      settled.clear();
    }
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      if (slash > start) parts.emplace_back(path.substr(start, slash - start));
      start = slash + 1;
    }
    ahead.insert(ahead.end(), parts.rbegin(), parts.rend());
  }

  // The parent of a settled path is its last component taken off; above the start of a
  // relative one, "..".
  void go_up() {
    if (!settled.empty() && settled.back() != "..") {
      settled.pop_back();
    } else if (!absolute) {
      settled.emplace_back("..");
    }
  }

  // Nothing settled of a relative path is the current directory.
  std::string joined(const std::vector<std::string>& parts) const {
    std::string path = absolute ? "/" : "";
    for (const std::string& part : parts) {
      if (!path.empty() && path.back() != '/') path += '/';
      path += part;
    }
    return path.empty() ? "." : path;
  }

  std::string settled_path() const { return joined(settled); }

  // The settled path with everything still ahead after it, as written.
  std::string whole_path() const {
    std::vector<std::string> parts = settled;
    parts.insert(parts.end(), ahead.rbegin(), ahead.rend());
    return joined(parts);
  }
};

// Whether the rule lets the link of `link_owner` in `directory` be followed.
bool followed(std::uint32_t link_owner, const std::string& directory, const std::string& place) {
  if (link_owner == ::geteuid()) return true;
  FileStatus holder;
  if (file_system().status(directory_name(directory), holder) != 0) fail_with_errno(errno, directory, place);
  return link_owner == holder.owner;
}

// What stands at `candidate`, in `directory`: nothing that the walk can go on with
// (missing, out of reach, or swapped while it looked), or something that is no link, or a
// link that the rule lets be followed, with its target. A link is opened itself, so that
// its owner and its target are those of the same link.
struct Found {
  bool reachable = false;
  std::optional<std::string> target;
};

Found look_at(const std::string& candidate, const std::string& directory, const std::string& place) {
  FileSystem& files = file_system();
  FileStatus status;
  if (files.status(candidate.c_str(), status, FileSystem::Links::not_followed) != 0) return {};
  if (status.type != FileType::symbolic_link) return {.reachable = true, .target = std::nullopt};
  const int fd = files.open(candidate.c_str(), O_PATH | O_NOFOLLOW);
  if (fd < 0) return {};
  std::string target;
  int error = files.status(fd, status) == 0 ? 0 : errno;
  const bool is_link = error == 0 && status.type == FileType::symbolic_link;
  if (is_link && files.read_link(fd, target) != 0) error = errno;
  files.close(fd);
  if (error != 0) fail_with_errno(error, candidate, place);
  // Swapped since the first look: the open, which follows no link, has the last word.
  if (!is_link) return {};
  if (!followed(status.owner, directory, place)) fail_planted_link(place);
  return {.reachable = true, .target = std::move(target)};
}
#endif

}  // namespace

std::filesystem::path path_without_links(const std::filesystem::path& path, const std::string& place) {
#ifdef _WIN32
  static_cast<void>(place);
  return path;
#else
  Walk walk;
  walk.take(path.native());
  for (int links = 0; !walk.ahead.empty();) {
    std::string part = std::move(walk.ahead.back());
    walk.ahead.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      walk.go_up();
      continue;
    }
    const std::string directory = walk.settled_path();
    walk.settled.push_back(std::move(part));
    const Found found = look_at(walk.settled_path(), directory, place);
    // What is not there or cannot be reached is for the open to report.
    if (!found.reachable) return walk.whole_path();
    if (!found.target) continue;
    if (++links > link_limit) fail_with_errno(ELOOP, path, place);
    walk.settled.pop_back();
    walk.take(*found.target);
  }
  return walk.settled_path();
#endif
}

int open_link_free(const std::string& path, int flags) {
  FileSystem& files = file_system();
  const int fd = files.open_without_links(path.c_str(), flags);
  if (fd >= 0 || errno != ENOSYS) return fd;
  return files.open(path.c_str(), flags | O_NOFOLLOW);
}

int open_under_link_rule(const std::string& path, int flags, const std::string& place) {
  // Most paths hold no link, and then the first open is the only one.
  const int fd = file_system().open_without_links(path.c_str(), flags);
  if (fd >= 0 || (errno != ELOOP && errno != ENOSYS)) return fd;
  const int opened = open_link_free(utf8_of(path_without_links(path_from_utf8(path, place), place)), flags);
  if (opened < 0 && errno == ELOOP) fail_planted_link(place);
  return opened;
}

void fail_planted_link(const std::string& place) {
  fail(message::permission_denied, place + std::string(planted_link));
}

bool is_planted_link(const Failure& failure) {
  return failure.message() == message::permission_denied && failure.place().ends_with(planted_link);
}

}  // namespace cst

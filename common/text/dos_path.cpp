#include "common/text/dos_path.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "common/system/failure.h"
#include "common/system/link_rule.h"
#include "common/system/utf8_path.h"
#include "common/system/write_all.h"
#include "common/text/text.h"

namespace cst {

namespace {

#ifdef _WIN32
// Windows' own names: drive letters are real, and the file system ignores case itself.
constexpr bool system_ignores_case = true;
#else
constexpr bool system_ignores_case = false;
#endif

bool has_drive_letter(std::string_view dos_name) {
  if (dos_name.size() < 2 || dos_name[1] != ':') return false;
  const char letter = static_cast<char>(dos_name[0] | 0x20);
  return letter >= 'a' && letter <= 'z';
}

// The DOS name with slashes for its backslashes; on Linux a drive letter cannot name anything.
std::string linux_spelling(std::string_view dos_name, const std::string& place) {
  if (!system_ignores_case && has_drive_letter(dos_name)) fail(message::path_not_found, place);
  std::string spelling(dos_name);
  std::replace(spelling.begin(), spelling.end(), '\\', '/');
  return spelling;
}

// Without following links, so that a symbolic link counts as the name it is, dangling or not.
bool exists_exactly(const std::string& path) {
  FileStatus status;
  return file_system().status(path.c_str(), status, FileSystem::Links::not_followed) == 0;
}

// The entry of `directory` ("" for the current one) that equals `name` but for the case of
// its letters: `name` itself when it is there as written (a dangling link included), else
// the first in byte order, else `name`. One pass over the directory, nothing allocated per
// entry.
std::string case_insensitive_match(const std::string& directory, std::string_view name) {
  std::string best;
  bool exact = false;
  file_system().list(directory_name(directory), [&](std::string_view candidate) {
    exact = candidate == name;
    if (!exact && same_name_ignoring_case(candidate, name) && (best.empty() || candidate < best)) {
      best.assign(candidate);
    }
    return !exact;
  });
  return exact || best.empty() ? std::string(name) : best;
}

bool is_plain_component(std::string_view component) {
  return !component.empty() && component != "." && component != "..";
}

std::int64_t nanoseconds(const timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

// A time stamp is no finer than its trailing decimal zeros allow; whole seconds may come
// from a file system that keeps two-second times.
std::int64_t resolution(const timespec& stamp) {
  if (stamp.tv_nsec == 0) return 2'000'000'000;
  std::int64_t step = 1;
  while (stamp.tv_nsec % (step * 10) == 0) step *= 10;
  return step;
}

// Whether a change from `now` on must stamp a later time than `stamp`. `now` is the coarse
// clock that the kernel stamps files with, so a file changed in the current tick does not
// qualify: a second change in that tick could repeat its times.
bool safely_past(const timespec& stamp, const timespec& now) {
  return nanoseconds(stamp) + resolution(stamp) <= nanoseconds(now);
}

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

FileStamp stamp_of(const FileStatus& status) {
  return {.device = status.device,
          .inode = status.inode,
          .size = status.size,
          .modified = status.modified,
          .changed = status.changed,
          .regular = status.type == FileType::regular};
}

// case_insensitive_match, answered by `search` when it was made for the same name in the
// same directory and the directory has not changed since: every change of its entries
// sets its modification and change times, and the change time also moves when a tool
// puts the modification time back.
const std::string& remembered_match(const std::string& directory, std::string_view name,
                                    DirectorySearch& search) {
  const timespec now = file_clock_now();  // before the stat: no change can stamp earlier
  FileStamp stamp;
  const bool found = read_stamp(directory_name(directory), stamp);
  if (found && search.reusable && search.directory == directory && search.name == name &&
      stamp == search.directory_stamp) {
    return search.match;
  }
  search.directory = directory;
  search.name = name;
  search.match = case_insensitive_match(directory, name);
  search.directory_stamp = stamp;
  search.reusable = found && settled(stamp, now);
  return search.match;
}

// The Linux path for `spelling`, which is missing as written: each missing component is
// replaced by its case-insensitive match in the directory before it, if there is one. The
// last component's search is answered by `last_search` when one is given and still holds.
std::string matched_case(const std::string& spelling, DirectorySearch* last_search) {
  std::string resolved;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = std::min(spelling.find('/', start), spelling.size());
    const std::string_view component(spelling.data() + start, slash - start);
    const bool last = slash == spelling.size();  // known to be missing as written
    if (!is_plain_component(component)) {
      resolved += component;
    } else if (last && last_search) {
      resolved += remembered_match(resolved, component, *last_search);
    } else if (last || !exists_exactly(resolved + std::string(component))) {
      resolved += case_insensitive_match(resolved, component);
    } else {
      resolved += component;
    }
    if (last) return resolved;
    resolved += '/';
    start = slash + 1;
  }
}

bool is_missing(int error) { return error == ENOENT || error == ENOTDIR; }

// An open's descriptor, or -1 with the error and the path that the failing open tried.
struct Opening {
  int fd;
  int error;
  std::string path;
};

// The name as written is tried first and its case-insensitive match only when that is
// missing, so opening stays cheap and O_CREAT never makes a second file that differs
// only in case.
Opening open_matching_case(std::string_view dos_name, int flags, const std::string& place) {
  std::string path = linux_spelling(dos_name, place);
  if (system_ignores_case) {
    const int fd = open_under_link_rule(path, flags, place);
    return {fd, fd < 0 ? errno : 0, std::move(path)};
  }
  const int fd = open_under_link_rule(path, flags & ~O_CREAT, place);
  const int error = fd < 0 ? errno : 0;
  if (!is_missing(error)) return {fd, error, std::move(path)};
  std::string match = matched_case(path, nullptr);
  // A second try is worth it only for a match in other case or a file to be created.
  if (match == path && (flags & O_CREAT) == 0) return {-1, error, std::move(path)};
  const int second = open_under_link_rule(match, flags, place);
  return {second, second < 0 ? errno : 0, std::move(match)};
}

}  // namespace

bool operator==(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         same_time(a.modified, b.modified) && same_time(a.changed, b.changed) &&
         a.regular == b.regular;
}

bool read_stamp(const char* path, FileStamp& stamp) {
  FileStatus status;
  if (file_system().status(path, status) != 0) return false;
  stamp = stamp_of(status);
  return true;
}

bool read_stamp(int fd, FileStamp& stamp) {
  FileStatus status;
  if (file_system().status(fd, status) != 0) return false;
  stamp = stamp_of(status);
  return true;
}

timespec file_clock_now() {
  timespec now{};
#ifdef CLOCK_REALTIME_COARSE
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
#else
  ::timespec_get(&now, TIME_UTC);
#endif
  return now;
}

bool settled(const FileStamp& stamp, const timespec& now) {
  return safely_past(stamp.modified, now) && safely_past(stamp.changed, now);
}

std::filesystem::path host_path(std::string_view dos_name, const std::string& place) {
  const std::string spelling = linux_spelling(dos_name, place);
  if (system_ignores_case || exists_exactly(spelling)) return path_from_utf8(spelling, place);
  return path_from_utf8(matched_case(spelling, nullptr), place);
}

int open_dos_file(std::string_view dos_name, int flags, const std::string& place) {
  const Opening opening = open_matching_case(dos_name, flags, place);
  if (opening.fd < 0) fail_with_errno(opening.error, opening.path, place);
  return opening.fd;
}

int open_dos_file_if_present(std::string_view dos_name, int flags, const std::string& place) {
  const Opening opening = open_matching_case(dos_name, flags, place);
  if (opening.fd < 0 && !is_missing(opening.error)) {
    fail_with_errno(opening.error, opening.path, place);
  }
  return opening.fd;
}

std::optional<FileStamp> dos_file_stamp(std::string_view dos_name, const std::string& place,
                                        DirectorySearch& last_search) {
  const std::string path = linux_spelling(dos_name, place);
  FileStamp stamp;
  if (read_stamp(path.c_str(), stamp)) return stamp;
  if (!is_missing(errno)) return FileStamp{};
  const std::string match = matched_case(path, &last_search);
  if (match == path) return std::nullopt;
  if (read_stamp(match.c_str(), stamp)) return stamp;
  return is_missing(errno) ? std::nullopt : std::optional(FileStamp{});
}

void write_fully(FileSystem& files, int fd, std::span<const std::byte> bytes, std::uint64_t offset,
                 const std::string& place) {
  const auto write_once = [&files, fd](const char* data, std::size_t size, std::optional<std::uint64_t> at) {
    return files.write_at(fd, data, size, *at);
  };
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const int error = write_all_with(write_once, text, offset)) fail(message_for_errno(error), place);
}

}  // namespace cst

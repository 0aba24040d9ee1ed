#include "common/dos_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/failure.h"
#include "common/text.h"

namespace cst {

namespace {

bool has_drive_letter(std::string_view dos_name) {
  if (dos_name.size() < 2 || dos_name[1] != ':') return false;
  const char letter = static_cast<char>(dos_name[0] | 0x20);
  return letter >= 'a' && letter <= 'z';
}

// The DOS name with slashes for its backslashes; a drive letter cannot name anything here.
std::string linux_spelling(std::string_view dos_name, const std::string& place) {
  if (has_drive_letter(dos_name)) fail(message::path_not_found, place);
  std::string spelling(dos_name);
  std::replace(spelling.begin(), spelling.end(), '\\', '/');
  return spelling;
}

// lstat, so that a symbolic link counts as the name it is, dangling or not.
bool exists_exactly(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// The entry of `directory` ("" for the current one) that equals `name` but for the case of
// its letters, the first in byte order; `name` itself when there is none.
std::string case_insensitive_match(const std::string& directory, std::string_view name) {
  const std::string wanted = upper_case(name);
  std::string best;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory.empty() ? "." : directory, error), end;
       !error && entry != end; entry.increment(error)) {
    std::string candidate = entry->path().filename().string();
    if (upper_case(candidate) == wanted && (best.empty() || candidate < best)) {
      best = std::move(candidate);
    }
  }
  return best.empty() ? std::string(name) : best;
}

bool is_plain_component(std::string_view component) {
  return !component.empty() && component != "." && component != "..";
}

}  // namespace

std::filesystem::path host_path(std::string_view dos_name, const std::string& place) {
  const std::string spelling = linux_spelling(dos_name, place);
  if (exists_exactly(spelling)) return spelling;

  std::string resolved;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = std::min(spelling.find('/', start), spelling.size());
    const std::string_view component(spelling.data() + start, slash - start);
    const bool last = slash == spelling.size();  // known to be missing as written
    if (is_plain_component(component) &&
        (last || !exists_exactly(resolved + std::string(component)))) {
      resolved += case_insensitive_match(resolved, component);
    } else {
      resolved += component;
    }
    if (last) return resolved;
    resolved += '/';
    start = slash + 1;
  }
}

int open_dos_file(std::string_view dos_name, int flags, const std::string& place) {
  const std::string spelling = linux_spelling(dos_name, place);
  int descriptor = ::open(spelling.c_str(), (flags & ~O_CREAT) | O_CLOEXEC);
  if (descriptor >= 0) return descriptor;
  int error = errno;
  std::string path = spelling;
  if (error == ENOENT || error == ENOTDIR) {
    path = host_path(dos_name, place);
    // A second try is worth it only for a match in other case or a file to be created.
    if (path != spelling || (flags & O_CREAT) != 0) {
      descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
      if (descriptor >= 0) return descriptor;
      error = errno;
    }
  }
  fail_with_errno(error, path, place);
}

void write_fully(int fd, std::span<const std::byte> bytes, std::uint64_t offset,
                 const std::string& place) {
  while (!bytes.empty()) {
    const ssize_t written =
        ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing leaves no room for the rest.
    if (written <= 0) fail_with_errno(written == 0 ? ENOSPC : errno, "", place);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
}

}  // namespace cst

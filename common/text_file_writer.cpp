#include "common/text_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>

#include "common/dos_path.h"
#include "common/failure.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t flush_size = 64 * 1024;
constexpr int link_limit = 40;  // the kernel's own limit on a chain of symbolic links

// The file a name stands for: through its symbolic links, so that replacing it keeps them.
fs::path followed_links(fs::path path, const std::string& place) {
  for (int hops = 0; hops < link_limit; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) fail_with_errno(error.value(), path.native(), place);
    path = path.parent_path() / target;  // an absolute target replaces the whole path
  }
  fail_with_errno(ELOOP, path.native(), place);
}

std::string random_suffix() {
  static constexpr std::string_view letters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::minstd_rand generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  std::string suffix(6, ' ');
  for (char& letter : suffix) letter = letters[pick(generator)];
  return suffix;
}

// Creates a new hidden file beside `target`, mode 0666 less the umask as for any new file.
int create_temporary(const fs::path& target, std::string& name, const std::string& place) {
  const std::string stem = (target.parent_path() / ("." + target.filename().string() + ".")).native();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + random_suffix();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  const int error = errno;
  name.clear();
  fail_with_errno(error, stem, place);
}

// Makes a renamed directory entry durable; a directory that cannot be synced changes nothing.
void sync_directory(const fs::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

struct TextFileWriter::State {
  std::string place;  // "writing <DOS name>"
  fs::path target;
  std::string temporary;  // removed unless it has replaced the target
  int fd = -1;
  std::string pending;
  std::uint64_t written = 0;

  ~State() {
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) ::unlink(temporary.c_str());
  }

  void fail_here(int error) { fail_with_errno(error, target.native(), place); }

  void flush() {
    write_fully(fd, std::as_bytes(std::span(pending)), written, place);
    written += pending.size();
    pending.clear();
  }
};

TextFileWriter::TextFileWriter(std::string_view dos_name) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.place.assign("writing ").append(dos_name);
  s.target = followed_links(host_path(dos_name, s.place), s.place);

  struct stat old {};
  const bool replacing = ::stat(s.target.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) s.fail_here(EISDIR);
  // Renaming could replace a file that may not be written; opening it for writing could not.
  if (replacing && ::access(s.target.c_str(), W_OK) != 0) s.fail_here(errno);

  s.fd = create_temporary(s.target, s.temporary, s.place);
  if (replacing && ::fchmod(s.fd, old.st_mode & 07777) != 0) s.fail_here(errno);
  s.pending.reserve(flush_size);
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::write_line(std::string_view line) {
  State& s = *state_;
  s.pending.append(line).append("\r\n");
  if (s.pending.size() >= flush_size) s.flush();
}

void TextFileWriter::commit() {
  State& s = *state_;
  s.flush();
  if (::fsync(s.fd) != 0) s.fail_here(errno);
  const int fd = s.fd;
  s.fd = -1;
  if (::close(fd) != 0) s.fail_here(errno);
  if (::rename(s.temporary.c_str(), s.target.c_str()) != 0) s.fail_here(errno);
  s.temporary.clear();
  sync_directory(s.target.parent_path());
}

}  // namespace cst

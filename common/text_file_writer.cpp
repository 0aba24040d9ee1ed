#include "common/text_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "common/dos_path.h"
#include "common/failure.h"
#include "common/signal_exit.h"
#include "common/text.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t flush_size = 64 * 1024;
constexpr int link_limit = 40;  // the kernel's own limit on a chain of symbolic links
constexpr std::string_view suffix_letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t suffix_length = 6;

std::string place_for(std::string_view dos_name) { return std::string("writing ").append(dos_name); }

const char* directory_name(const fs::path& directory) { return directory.empty() ? "." : directory.c_str(); }

// The rule of the kernel's protected symbolic links, in every directory: a link is
// followed when it belongs to this user or to the owner of the directory it stands in.
void check_link_owner(const fs::path& link, uid_t link_owner, const std::string& place) {
  struct stat directory {};
  if (::stat(directory_name(link.parent_path()), &directory) != 0) {
    fail_with_errno(errno, link.native(), place);
  }
  if (link_owner != ::geteuid() && link_owner != directory.st_uid) {
    fail_with_errno(EACCES, link.native(), place);
  }
}

// The file a name stands for: through its symbolic links, so that replacing it keeps them.
fs::path followed_links(fs::path path, const std::string& place) {
  for (int hops = 0; hops < link_limit; ++hops) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    check_link_owner(path, link.st_uid, place);
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) fail_with_errno(error.value(), path.native(), place);
    path = path.parent_path() / target;  // an absolute target replaces the whole path
  }
  fail_with_errno(ELOOP, path.native(), place);
}

// The file that a writer of `dos_name` writes.
fs::path target_of(std::string_view dos_name, const std::string& place) {
  return followed_links(host_path(dos_name, place), place);
}

std::string random_suffix() {
  static std::minstd_rand generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, suffix_letters.size() - 1);
  std::string suffix(suffix_length, ' ');
  for (char& letter : suffix) letter = suffix_letters[pick(generator)];
  return suffix;
}

bool is_temporary_name(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + 2 + suffix_length || entry.front() != '.' ||
      entry[name.size() + 1] != '.') {
    return false;
  }
  return same_name_ignoring_case(entry.substr(1, name.size()), name) &&
         entry.substr(name.size() + 2).find_first_not_of(suffix_letters) == std::string_view::npos;
}

// Creates a new hidden file beside `target`, mode 0666 less the umask as for any new file,
// and keeps its name for a signal to remove. -1 with errno set when it cannot be created.
int create_temporary(const fs::path& target, std::string& name) {
  const std::string stem = (target.parent_path() / ("." + target.filename().string() + ".")).native();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + random_suffix();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      keep_temporary_file(name);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}

void discard_temporary(std::string& name) {
  ::unlink(name.c_str());
  forget_temporary_file();
  name.clear();
}

// Makes a renamed directory entry durable; a directory that cannot be synced changes nothing.
void sync_directory(const fs::path& directory) {
  const int fd = ::open(directory_name(directory), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

struct TextFileWriter::State {
  std::string place;  // "writing <DOS name>"
  bool synced = true;
  fs::path target;
  std::string temporary;  // removed unless it has replaced the target
  int fd = -1;
  bool in_place = false;  // the text waits in `pending` until commit() writes it over the target's
  std::string pending;
  std::uint64_t written = 0;
  std::uint64_t lines = 0;

  ~State() {
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) discard_temporary(temporary);
  }

  [[noreturn]] void fail_here(int error) { fail_with_errno(error, target.native(), place); }

  void flush() {
    write_fully(fd, std::as_bytes(std::span(pending)), written, place);
    written += pending.size();
    pending.clear();
  }

  // Gives the new file the old one's owner, group and permission bits; false when this
  // user may not give it that owner or group.
  bool take_owner_and_mode(const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) fail_here(errno);
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      if (errno == EPERM) return false;
      fail_here(errno);
    }
    // After the owner, which clears the set-user-ID and set-group-ID bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0) fail_here(errno);
    return true;
  }

  void open_in_place() {
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) discard_temporary(temporary);
    fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) fail_here(errno);
    in_place = true;
  }

  void close_file() {
    const int open_fd = fd;
    fd = -1;
    if (::close(open_fd) != 0) fail_here(errno);
  }

  void commit_in_place() {
    write_fully(fd, std::as_bytes(std::span(pending)), 0, place);
    if (::ftruncate(fd, static_cast<off_t>(pending.size())) != 0) fail_here(errno);
    if (synced && ::fsync(fd) != 0) fail_here(errno);
    close_file();
  }

  void commit_replacement() {
    flush();
    if (synced && ::fsync(fd) != 0) fail_here(errno);
    close_file();
    if (::rename(temporary.c_str(), target.c_str()) != 0) fail_here(errno);
    forget_temporary_file();
    temporary.clear();
    if (synced) sync_directory(target.parent_path());
  }
};

TextFileWriter::TextFileWriter(std::string_view dos_name, Durability durability)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.place = place_for(dos_name);
  s.synced = durability == Durability::synced;
  s.target = target_of(dos_name, s.place);

  struct stat old {};
  const bool replacing = ::stat(s.target.c_str(), &old) == 0;
  // Only a regular file is replaced; renaming over a device would do harm.
  if (replacing && !S_ISREG(old.st_mode)) s.fail_here(EISDIR);
  // Renaming could replace a file that may not be written; opening it for writing could not.
  if (replacing && ::access(s.target.c_str(), W_OK) != 0) s.fail_here(errno);

  s.fd = create_temporary(s.target, s.temporary);
  if (s.fd < 0) {
    const int error = errno;
    // A directory that may not be written, holding a file that may: the file is rewritten.
    if (!replacing || (error != EACCES && error != EPERM)) s.fail_here(error);
    s.open_in_place();
  } else if (replacing && !s.take_owner_and_mode(old)) {
    s.open_in_place();
  } else {
    s.pending.reserve(flush_size);
  }
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::write_line(std::string_view line) {
  State& s = *state_;
  s.pending.append(line).append("\r\n");
  ++s.lines;
  if (!s.in_place && s.pending.size() >= flush_size) s.flush();
}

void TextFileWriter::commit() {
  State& s = *state_;
  if (s.in_place) {
    s.commit_in_place();
  } else {
    s.commit_replacement();
  }
}

std::uint64_t TextFileWriter::line_count() const { return state_->lines; }

void check_new_file_allowed(std::string_view dos_name) {
  const std::string place = place_for(dos_name);
  const fs::path target = target_of(dos_name, place);
  std::string name;
  const int fd = create_temporary(target, name);
  if (fd < 0) fail_with_errno(errno, target.native(), place);
  ::close(fd);
  discard_temporary(name);
}

void remove_abandoned_temporaries(std::string_view dos_name) {
  const std::string place = place_for(dos_name);
  const fs::path target = target_of(dos_name, place);
  const std::string name = target.filename().string();
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory_name(target.parent_path())),
                                                     ::closedir);
  if (!listing) return;
  const int directory = ::dirfd(listing.get());
  while (const dirent* entry = ::readdir(listing.get())) {
    struct stat status {};
    if (is_temporary_name(entry->d_name, name) &&
        ::fstatat(directory, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)) {
      ::unlinkat(directory, entry->d_name, 0);
    }
  }
}

}  // namespace cst

#include "common/text_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <vector>

#include "common/dos_path.h"
#include "common/failure.h"
#include "common/file_system.h"
#include "common/signal_exit.h"
#include "common/text.h"
#include "common/utf8_path.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t flush_size = 64 * 1024;
constexpr int link_limit = 40;  // the kernel's own limit on a chain of symbolic links
constexpr std::string_view suffix_letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t suffix_length = 6;

std::string place_for(std::string_view dos_name) { return std::string("writing ").append(dos_name); }

#ifndef _WIN32
// The rule of the kernel's protected symbolic links, in every directory: a link is
// followed when it belongs to this user or to the owner of the directory it stands in.
void check_link_owner(const fs::path& link, std::uint32_t link_owner, const std::string& place) {
  FileStatus directory;
  if (file_system().status(directory_name(link.parent_path().native()), directory) != 0) {
    fail_with_errno(errno, link, place);
  }
  if (link_owner != ::geteuid() && link_owner != directory.owner) {
    fail_with_errno(EACCES, link, place);
  }
}

// The file a name stands for: through its symbolic links, so that replacing it keeps them.
fs::path followed_links(fs::path path, const std::string& place) {
  for (int hops = 0; hops < link_limit; ++hops) {
    FileStatus link;
    if (file_system().status(path.c_str(), link, FileSystem::Links::not_followed) != 0 ||
        link.type != FileType::symbolic_link) {
      return path;
    }
    check_link_owner(path, link.owner, place);
    std::string target;
    if (file_system().read_link(path.c_str(), target) != 0) fail_with_errno(errno, path, place);
    path = path.parent_path() / target;  // an absolute target replaces the whole path
  }
  fail_with_errno(ELOOP, path, place);
}
#endif

// The file that a writer of `dos_name` writes.
fs::path target_of(std::string_view dos_name, const std::string& place) {
#ifdef _WIN32
  return host_path(dos_name, place);  // the file system shows no links to follow
#else
  return followed_links(host_path(dos_name, place), place);
#endif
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
int create_temporary(FileSystem& files, const fs::path& target, std::string& name) {
  // Appended rather than "." + name: GCC 12 at -O3 warns falsely (-Wrestrict) on that insert.
  const std::string stem =
      utf8_of(target.parent_path() / std::string(".").append(utf8_of(target.filename())).append("."));
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + random_suffix();
    const int fd = files.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL);
    if (fd >= 0) {
      keep_temporary_file(name);
      return fd;
    }
    if (errno != EEXIST) break;
  }
  name.clear();
  return -1;
}

void discard_temporary(FileSystem& files, std::string& name) {
  files.remove(name.c_str());
  forget_temporary_file();
  name.clear();
}

// Makes a renamed directory entry durable; a directory that cannot be synced changes nothing.
void sync_directory(FileSystem& files, const fs::path& directory) {
  const int fd = files.open(directory_name(utf8_of(directory)), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  files.sync(fd);
  files.close(fd);
}

}  // namespace

struct TextFileWriter::State {
  FileSystem& files = file_system();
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
    if (fd >= 0) files.close(fd);
    if (!temporary.empty()) discard_temporary(files, temporary);
  }

  [[noreturn]] void fail_here(int error) { fail_with_errno(error, target, place); }

  void flush() {
    write_fully(files, fd, std::as_bytes(std::span(pending)), written, place);
    written += pending.size();
    pending.clear();
  }

  // Gives the new file the old one's owner, group and permission bits; false when this
  // user may not give it that owner or group.
  bool take_owner_and_mode(const FileStatus& old) {
    FileStatus now;
    if (files.status(fd, now) != 0) fail_here(errno);
    if ((now.owner != old.owner || now.group != old.group) && files.change_owner(fd, old.owner, old.group) != 0) {
      if (errno == EPERM) return false;
      fail_here(errno);
    }
    // After the owner, which clears the set-user-ID and set-group-ID bits.
    if (files.change_permissions(fd, old.permissions) != 0) fail_here(errno);
    return true;
  }

  void open_in_place() {
    if (fd >= 0) files.close(fd);
    if (!temporary.empty()) discard_temporary(files, temporary);
    fd = files.open(utf8_of(target).c_str(), O_WRONLY);
    if (fd < 0) fail_here(errno);
    in_place = true;
  }

  void close_file() {
    const int open_fd = fd;
    fd = -1;
    if (files.close(open_fd) != 0) fail_here(errno);
  }

  void commit_in_place() {
    write_fully(files, fd, std::as_bytes(std::span(pending)), 0, place);
    if (files.truncate(fd, pending.size()) != 0) fail_here(errno);
    if (synced && files.sync(fd) != 0) fail_here(errno);
    close_file();
  }

  void commit_replacement() {
    flush();
    if (synced && files.sync(fd) != 0) fail_here(errno);
    close_file();
    if (files.rename(temporary.c_str(), utf8_of(target).c_str()) != 0) fail_here(errno);
    forget_temporary_file();
    temporary.clear();
    if (synced) sync_directory(files, target.parent_path());
  }
};

TextFileWriter::TextFileWriter(std::string_view dos_name, Durability durability)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.place = place_for(dos_name);
  s.synced = durability == Durability::synced;
  s.target = target_of(dos_name, s.place);

  FileStatus old;
  const std::string target = utf8_of(s.target);
  const bool replacing = s.files.status(target.c_str(), old) == 0;
  // Only a regular file is replaced; renaming over a device would do harm.
  if (replacing && old.type != FileType::regular) s.fail_here(EISDIR);
  // Renaming could replace a file that may not be written; opening it for writing could not.
  if (replacing && s.files.check_writable(target.c_str()) != 0) s.fail_here(errno);

  s.fd = create_temporary(s.files, s.target, s.temporary);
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
  FileSystem& files = file_system();
  std::string name;
  const int fd = create_temporary(files, target, name);
  if (fd < 0) fail_with_errno(errno, target, place);
  files.close(fd);
  discard_temporary(files, name);
}

void remove_abandoned_temporaries(std::string_view dos_name) {
  const std::string place = place_for(dos_name);
  const fs::path target = target_of(dos_name, place);
  const std::string name = utf8_of(target.filename());
  FileSystem& files = file_system();
  std::vector<fs::path> abandoned;
  const std::string directory = utf8_of(target.parent_path());
  files.list(directory_name(directory), [&](std::string_view entry) {
    if (is_temporary_name(entry, name)) abandoned.push_back(target.parent_path() / path_from_utf8(entry, place));
    return true;
  });
  for (const fs::path& path : abandoned) {
    FileStatus status;
    const std::string name_of_file = utf8_of(path);
    if (files.status(name_of_file.c_str(), status, FileSystem::Links::not_followed) == 0 &&
        status.type == FileType::regular) {
      files.remove(name_of_file.c_str());
    }
  }
}

}  // namespace cst

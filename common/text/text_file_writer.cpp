#include "common/text/text_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <vector>

#include "common/system/failure.h"
#include "common/system/file_system.h"
#include "common/system/link_rule.h"
#include "common/system/signal_exit.h"
#include "common/system/utf8_path.h"
#include "common/text/dos_path.h"
#include "common/text/text.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t flush_size = 64 * 1024;
constexpr std::string_view suffix_letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t suffix_length = 6;

std::string place_for(std::string_view dos_name) { return std::string("writing ").append(dos_name); }

// The file that a writer of `dos_name` writes: the one its symbolic links lead to, so
// that replacing it keeps them.
fs::path target_of(std::string_view dos_name, const std::string& place) {
  return path_without_links(host_path(dos_name, place), place);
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
  // Appended rather than "." + name: GCC 12 at -O3 warns falsely (-Wrestrict) on that insert.
  const std::string stem =
      utf8_of(target.parent_path() / std::string(".").append(utf8_of(target.filename())).append("."));
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + random_suffix();
#ifndef _WIN32
    // A signal between the file's creation and its keeping would leave it behind.
    const LeavingSignalsHeld held;
#endif
    const int fd = open_link_free(name, O_WRONLY | O_CREAT | O_EXCL);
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

#ifndef _WIN32
// The owner, group and permission bits that a written file is to have.
struct Ownership {
  std::uint32_t owner;
  std::uint32_t group;
  std::uint32_t permissions;
};

constexpr std::uint32_t written_by_anyone = 0002;
constexpr std::uint32_t new_file_permissions = 0644;

// The old file keeps its owner, group and mode, but not the right of others to write it,
// only when it is this user's or the directory owner's: one that another user put there
// must not let them go on deciding what it says. Otherwise the file becomes the
// directory owner's when root writes it, so that the board's own next run may replace it,
// and this user's when anyone else does, with 0644 less the umask, which shows in the
// new file's own 0666 less the umask.
Ownership ownership_for(const FileStatus* old, const FileStatus& directory, const FileStatus& created) {
  const std::uint32_t user = ::geteuid();
  if (old && (old->owner == user || old->owner == directory.owner)) {
    return {old->owner, old->group, old->permissions & ~written_by_anyone};
  }
  const std::uint32_t permissions = created.permissions & new_file_permissions;
  if (user == 0) return {directory.owner, directory.group, permissions};
  return {created.owner, created.group, permissions};
}

// A write in place must not wait for a reader, should a FIFO have taken the file's place.
constexpr int in_place_flags = O_WRONLY | O_NONBLOCK | O_NOCTTY;
#else
constexpr int in_place_flags = O_WRONLY;
#endif

// The writer opens only paths without links, so a link met there (ELOOP) was put on the
// way after the check.
[[noreturn]] void fail_writing(int error, const fs::path& target, const std::string& place) {
  if (error == ELOOP) fail_planted_link(place);
  fail_with_errno(error, target, place);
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

  [[noreturn]] void fail_here(int error) { fail_writing(error, target, place); }

  void flush() {
    write_fully(files, fd, std::as_bytes(std::span(pending)), written, place);
    written += pending.size();
    pending.clear();
  }

  // In place, everything waits for commit().
  void flush_when_full() {
    if (!in_place && pending.size() >= flush_size) flush();
  }

  // Gives the new file the owner, group and permission bits that it is to have, beside
  // the old file, if any; false when this user may not give it the old file's owner or
  // group.
  bool take_ownership(const FileStatus* old) {
#ifdef _WIN32
    static_cast<void>(old);  // the file that is replaced keeps its attributes and ACLs
#else
    FileStatus created;
    FileStatus directory;
    if (files.status(fd, created) != 0) fail_here(errno);
    if (files.status(directory_name(utf8_of(target.parent_path())), directory) != 0) fail_here(errno);
    const Ownership wanted = ownership_for(old, directory, created);
    if ((created.owner != wanted.owner || created.group != wanted.group) &&
        files.change_owner(fd, wanted.owner, wanted.group) != 0) {
      if (errno == EPERM && old) return false;
      fail_here(errno);
    }
    // After the owner, which clears the set-user-ID and set-group-ID bits.
    if (files.change_permissions(fd, wanted.permissions) != 0) fail_here(errno);
#endif
    return true;
  }

  // Writes over the old file itself, the one the check saw: never one that has other
  // names, which would change too, and never another file that took its place since.
  void open_in_place(const FileStatus& old) {
    refuse_other_names(old);
    if (fd >= 0) files.close(fd);
    if (!temporary.empty()) discard_temporary(files, temporary);
    fd = open_link_free(utf8_of(target), in_place_flags);
    if (fd < 0) fail_here(errno);
    FileStatus opened;
    if (files.status(fd, opened) != 0) fail_here(errno);
    if (opened.device != old.device || opened.inode != old.inode) {
      fail(message::permission_denied, place + ": another file took its place after the check");
    }
    refuse_other_names(opened);
    in_place = true;
  }

  void refuse_other_names(const FileStatus& file) {
    if (file.links > 1) {
      fail(message::permission_denied, place + ": the file has other names (hard links) and cannot be replaced");
    }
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
  const bool replacing = s.files.status(target.c_str(), old, FileSystem::Links::not_followed) == 0;
  if (replacing && old.type == FileType::symbolic_link) s.fail_here(ELOOP);
  // Only a regular file is replaced; renaming over a device would do harm.
  if (replacing && old.type != FileType::regular) s.fail_here(EISDIR);
  // Renaming could replace a file that may not be written; opening it for writing could not.
  if (replacing && s.files.check_writable(target.c_str()) != 0) s.fail_here(errno);

  s.fd = create_temporary(s.target, s.temporary);
  if (s.fd < 0) {
    const int error = errno;
    // A directory that may not be written, holding a file that may: the file is rewritten.
    if (!replacing || (error != EACCES && error != EPERM)) s.fail_here(error);
    s.open_in_place(old);
  } else if (!s.take_ownership(replacing ? &old : nullptr)) {
    s.open_in_place(old);
  } else {
    s.pending.reserve(flush_size);
  }
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::write_line(std::string_view line) {
  State& s = *state_;
  s.pending.append(line).append("\r\n");
  ++s.lines;
  s.flush_when_full();
}

void TextFileWriter::write_bytes(std::string_view bytes) {
  state_->pending.append(bytes);
  state_->flush_when_full();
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
  const int fd = create_temporary(target, name);
  if (fd < 0) fail_writing(errno, target, place);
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

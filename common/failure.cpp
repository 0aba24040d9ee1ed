/*
 * Turns system error numbers into DOS-style messages and throws them as Failure. fail_with_errno
 * first settles which kind of missing name ENOENT means, then leaves the other errors to the table
 * behind message_for_errno; both ways end in fail.
 */
#include "common/failure.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "common/dos_path.h"
#include "common/file_system.h"

namespace cst {

namespace {

struct ErrnoMessage {
  int error;
  std::string_view message;
};

// Every system error the file layer can meet, as the message a DOS program would give.
constexpr std::array<ErrnoMessage, 11> errno_messages = {{
    {ENOENT, message::file_not_found},
    {ENOTDIR, message::path_not_found},
    {EACCES, message::permission_denied},
    {EPERM, message::permission_denied},
    {EROFS, message::permission_denied},
    {ENOSPC, message::disk_full},
    {EDQUOT, message::disk_full},
    {EISDIR, message::path_file_access_error},
    {EMFILE, message::too_many_files},
    {ENFILE, message::too_many_files},
    {ENAMETOOLONG, message::bad_file_name},
}};

bool directory_exists(const std::filesystem::path& directory) {
  FileStatus status;
  return file_system().status(directory_name(directory.native()), status) == 0 &&
         status.type == FileType::directory;
}

}  // namespace

// what_ is joined from the two members before it, so they must be declared ahead of it in the
// class. An example is "File not found in reading COLORCST.DAT".
Failure::Failure(std::string_view message, std::string place)
    : message_(message), place_(std::move(place)), what_(message_ + " in " + place_) {}

void fail(std::string_view message, std::string place) { throw Failure(message, std::move(place)); }

std::string_view message_for_errno(int error) {
  for (const auto& entry : errno_messages) {
    if (entry.error == error) return entry.message;
  }
  return message::device_io_error;
}

void fail_with_errno(int error, std::string_view host_path, std::string place) {
  // ENOENT does not tell a missing file from a missing directory, so the parent is looked up. For
  // a bare file name the parent is "", which directory_name turns into ".".
  if (error == ENOENT && !directory_exists(std::filesystem::path(host_path).parent_path())) {
    fail(message::path_not_found, std::move(place));
  }
  fail(message_for_errno(error), std::move(place));
}

}  // namespace cst

/*
 * Turns Windows error codes into the standard messages and throws them as failures. The table
 * alone decides the message, except for two codes whose meaning depends on what is on the disk,
 * which are settled before the table is asked.
 */
#include <windows.h>

#include <utility>

#include "common/system/failure.h"
#include "common/system/failure_detail.h"

namespace cst {

namespace {

constexpr unsigned long disk_quota_exceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, missing in mingw-w64

// The Windows errors that the file layer and the start of a process can meet, as the
// message a DOS program would give.
constexpr CodeMessage<unsigned long> windows_error_messages[] = {
    {ERROR_FILE_NOT_FOUND, message::file_not_found},
    {ERROR_PATH_NOT_FOUND, message::path_not_found},
    {ERROR_INVALID_DRIVE, message::path_not_found},
    {ERROR_BAD_NETPATH, message::path_not_found},
    {ERROR_BAD_NET_NAME, message::path_not_found},
    {ERROR_DIRECTORY, message::path_not_found},
    {ERROR_ACCESS_DENIED, message::permission_denied},
    {ERROR_WRITE_PROTECT, message::permission_denied},
    {ERROR_SHARING_VIOLATION, message::permission_denied},
    {ERROR_LOCK_VIOLATION, message::permission_denied},
    {ERROR_DISK_FULL, message::disk_full},
    {ERROR_HANDLE_DISK_FULL, message::disk_full},
    {disk_quota_exceeded, message::disk_full},
    {ERROR_TOO_MANY_OPEN_FILES, message::too_many_files},
    {ERROR_NOT_ENOUGH_MEMORY, message::out_of_memory},
    {ERROR_OUTOFMEMORY, message::out_of_memory},
    {ERROR_INVALID_NAME, message::bad_file_name},
    {ERROR_BAD_PATHNAME, message::bad_file_name},
    {ERROR_FILENAME_EXCED_RANGE, message::bad_file_name},
    {ERROR_NO_UNICODE_TRANSLATION, message::bad_file_name},
};

}  // namespace

std::string_view message_for_windows_error(unsigned long error) { return message_in(windows_error_messages, error); }

void fail_with_windows_error(unsigned long error, const std::filesystem::path& host_path, std::string place) {
  // A bare name such as USERS.DAT has an empty parent, which directory_exists takes as the current
  // directory, so it remains "File not found".
  if (error == ERROR_FILE_NOT_FOUND && !directory_exists(host_path.parent_path())) {
    fail(message::path_not_found, std::move(place));
  }
  // Windows refuses to open a directory as a file with the same code as a file without rights, so
  // the disk has to tell them apart. The empty path is excluded first because directory_exists
  // would take it for the current directory.
  if (error == ERROR_ACCESS_DENIED && !host_path.empty() && directory_exists(host_path)) {
    fail(message::path_file_access_error, std::move(place));
  }
  fail(message_for_windows_error(error), std::move(place));
}

}  // namespace cst

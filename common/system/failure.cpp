#include "common/system/failure.h"

#include <cerrno>
#include <utility>

#include "common/system/failure_detail.h"
#include "common/system/message_text.h"

namespace cst {

namespace {

// Every system error the file layer can meet, as the message a DOS program would give.
constexpr CodeMessage<int> errno_messages[] = {
    {ENOENT, message::file_not_found},
    {ENOTDIR, message::path_not_found},
    {EACCES, message::permission_denied},
    {EPERM, message::permission_denied},
    {EROFS, message::permission_denied},
    {ENOSPC, message::disk_full},
#ifdef EDQUOT  // Windows' C library has no quotas
    {EDQUOT, message::disk_full},
#endif
    {EISDIR, message::path_file_access_error},
    {EMFILE, message::too_many_files},
    {ENFILE, message::too_many_files},
    {ENAMETOOLONG, message::bad_file_name},
    {EILSEQ, message::bad_file_name},  // a name the file system cannot spell
    {ENOMEM, message::out_of_memory},
};

}  // namespace

bool directory_exists(const std::filesystem::path& directory) {
  std::error_code error;
  return std::filesystem::is_directory(directory.empty() ? "." : directory, error);
}

// The place carries names from outside (arguments, paths, the files' own texts), and
// every report shows it.
Failure::Failure(std::string_view message, std::string place)
    : message_(message), place_(escape_control_bytes(place)), what_(message_ + " in " + place_) {}

void fail(std::string_view message, std::string place) { throw Failure(message, std::move(place)); }

std::string_view message_for_errno(int error) { return message_in(errno_messages, error); }

void fail_with_errno(int error, const std::filesystem::path& host_path, std::string place) {
  if (error == ENOENT && !directory_exists(host_path.parent_path())) {
    fail(message::path_not_found, std::move(place));
  }
  fail(message_for_errno(error), std::move(place));
}

}  // namespace cst

#pragma once
// The one failure type of both programs: a standard message and where it happened.
// It is thrown wherever a failure arises and caught once, in each program's main.

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace cst {

// The standard message texts.
namespace message {
inline constexpr std::string_view file_not_found = "File not found";
inline constexpr std::string_view path_not_found = "Path not found";
inline constexpr std::string_view input_past_end = "Input past end of file";
inline constexpr std::string_view illegal_function_call = "Illegal function call";
inline constexpr std::string_view overflow = "Overflow";
inline constexpr std::string_view out_of_memory = "Out of memory";
inline constexpr std::string_view disk_full = "Disk full";
inline constexpr std::string_view permission_denied = "Permission denied";
inline constexpr std::string_view path_file_access_error = "Path/File access error";
inline constexpr std::string_view device_io_error = "Device I/O error";
inline constexpr std::string_view too_many_files = "Too many files";
inline constexpr std::string_view bad_file_name = "Bad file name";
}  // namespace message

class Failure : public std::exception {
 public:
  // place says what the program was doing, e.g. "reading MORCST.CFG"; its control
  // bytes are kept escaped ("reading A\033B"), so that no report sends them on.
  Failure(std::string_view message, std::string place);

  const std::string& message() const { return message_; }
  const std::string& place() const { return place_; }
  // "<message> in <place>"
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string message_;
  std::string place_;
  std::string what_;
};

[[noreturn]] void fail(std::string_view message, std::string place);

// The standard message for a system error number (ENOENT, ENOSPC, EACCES, ...).
std::string_view message_for_errno(int error);

// Throws the failure for errno value `error`; ENOENT becomes "Path not found"
// instead of "File not found" when the directory of `host_path` does not exist.
[[noreturn]] void fail_with_errno(int error, const std::filesystem::path& host_path, std::string place);

#ifdef _WIN32
// The standard message for a Windows error code (GetLastError(): ERROR_FILE_NOT_FOUND,
// ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ...).
std::string_view message_for_windows_error(unsigned long error);

// Throws the failure for Windows error code `error`. ERROR_FILE_NOT_FOUND becomes "Path
// not found" as in fail_with_errno, and ERROR_ACCESS_DENIED for a `host_path` that is a
// directory is "Path/File access error", as a directory opened as a file is on Linux.
[[noreturn]] void fail_with_windows_error(unsigned long error, const std::filesystem::path& host_path,
                                          std::string place);
#endif

}  // namespace cst

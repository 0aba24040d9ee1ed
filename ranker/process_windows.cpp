#include <windows.h>

#include <string>
#include <vector>

#include "common/system/failure.h"
#include "common/system/process_start_windows.h"
#include "common/system/signal_exit.h"
#include "common/system/utf8_path.h"
#include "ranker/process.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// This program's standard input, as a handle the interpreter inherits; the null device
// when there is none.
WindowsHandle inherited_input() {
  const HANDLE own = ::GetStdHandle(STD_INPUT_HANDLE);
  HANDLE copy = nullptr;
  if (own != nullptr && own != INVALID_HANDLE_VALUE &&
      ::DuplicateHandle(::GetCurrentProcess(), own, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
    return WindowsHandle(copy);
  }
  return null_device(GENERIC_READ);
}

// A temporary file for the interpreter's standard error, which never blocks it however
// much it writes, and is read once it has ended; the system removes it when it is closed.
// The null device when there is no room for one.
WindowsHandle complaint_file() {
  wchar_t directory[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, directory);
  if (length > 0 && length <= MAX_PATH) {
    const std::wstring stem = std::wstring(directory, length) + L"morcst-" + std::to_wstring(::GetCurrentProcessId());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      const std::wstring name = stem + L"-" + std::to_wstring(::GetTickCount64() + attempt) + L".err";
      WindowsHandle file(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, share_all, &inheritable_handle, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
      if (file.valid()) return file;
      if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
  }
  return null_device(GENERIC_WRITE);
}

// The start of the file; empty for the null device.
std::string kept_complaint(const WindowsHandle& file) {
  std::string text(kept_complaint_size, '\0');
  OVERLAPPED from_the_start{};
  DWORD got = 0;
  if (!::ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &got, &from_the_start)) got = 0;
  text.resize(got);
  return text;
}

// The failure of a start that failed with `error`.
std::string_view start_failure(DWORD error) {
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return message::file_not_found;
  if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY || error == ERROR_COMMITMENT_LIMIT ||
      error == ERROR_NO_SYSTEM_RESOURCES) {
    return message::out_of_memory;
  }
  return message::illegal_function_call;
}

}  // namespace

const std::string_view stand_in_file_name = "dosshell.exe";

std::optional<fs::path> this_program() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (got == 0) return std::nullopt;
    if (got < name.size()) return fs::path(name.substr(0, got));
    if (name.size() >= 32768) return std::nullopt;
    name.resize(name.size() * 2);
  }
}

// Only beside this program: a folder above it, say C:\libexec, anyone may make.
std::vector<fs::path> stand_in_places(const fs::path& own_directory) {
  return {own_directory / stand_in_file_name};
}

bool is_runnable(const fs::path& program) {
  // A directory cannot be opened this way.
  const WindowsHandle file(::CreateFileW(program.c_str(), FILE_READ_DATA | FILE_EXECUTE, share_all, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  char start[2] = {};
  DWORD got = 0;
  return file.valid() && ::ReadFile(file.get(), start, sizeof start, &got, nullptr) && got == sizeof start &&
         start[0] == 'M' && start[1] == 'Z';
}

CommandResult run_interpreter(const fs::path& interpreter, std::string_view command, const fs::path& directory,
                              const std::string& place) {
  // The command follows the switch as it is: cmd.exe and the stand-in read their command
  // line so. (The path converts the command's UTF-8 to the wide text Windows takes.)
  std::wstring command_line =
      L"\"" + interpreter.native() + L"\" /C " + path_from_utf8(command, place).native();
  const WindowsHandle input = inherited_input();
  const WindowsHandle output = null_device(GENERIC_WRITE);
  const WindowsHandle complaints = complaint_file();
  if (!input.valid() || !output.valid() || !complaints.valid()) fail(message::too_many_files, place);
  StartRequest request{.program = interpreter, .command_line = command_line, .directory = directory};
  const auto [child, error] = start_process(request, {input.get(), output.get(), complaints.get()});
  if (!child.valid()) fail(start_failure(error), place);
  // A console event meanwhile waits for the interpreter, which has had it too.
  keep_child_process(::GetProcessId(child.get()));
  ::WaitForSingleObject(child.get(), INFINITE);
  forget_child_process();
  DWORD exit_code = 0;
  ::GetExitCodeProcess(child.get(), &exit_code);
  return {.exit_code = static_cast<int>(exit_code), .complaint = kept_complaint(complaints)};
}

}  // namespace cst

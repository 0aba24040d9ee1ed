#include <windows.h>

#include <string>
#include <vector>

#include "common/failure.h"
#include "common/utf8_path.h"
#include "ranker/process.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

// Closes the handle however the command ends.
class Handle {
 public:
  explicit Handle(HANDLE value = INVALID_HANDLE_VALUE) : value_(value) {}
  ~Handle() {
    if (valid()) ::CloseHandle(value_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : value_(other.value_) { other.value_ = INVALID_HANDLE_VALUE; }

  bool valid() const { return value_ != nullptr && value_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return value_; }

 private:
  HANDLE value_;
};

SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Handle null_device(DWORD access) {
  return Handle(::CreateFileW(L"NUL", access, share_all, &inheritable, OPEN_EXISTING, 0, nullptr));
}

// This program's standard input, as a handle the interpreter inherits; the null device
// when there is none.
Handle inherited_input() {
  const HANDLE own = ::GetStdHandle(STD_INPUT_HANDLE);
  HANDLE copy = nullptr;
  if (own != nullptr && own != INVALID_HANDLE_VALUE &&
      ::DuplicateHandle(::GetCurrentProcess(), own, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
    return Handle(copy);
  }
  return null_device(GENERIC_READ);
}

// A temporary file for the interpreter's standard error, which never blocks it however
// much it writes, and is read once it has ended; the system removes it when it is closed.
// The null device when there is no room for one.
Handle complaint_file() {
  wchar_t directory[MAX_PATH + 1];
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, directory);
  if (length > 0 && length <= MAX_PATH) {
    const std::wstring stem = std::wstring(directory, length) + L"morcst-" + std::to_wstring(::GetCurrentProcessId());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      const std::wstring name = stem + L"-" + std::to_wstring(::GetTickCount64() + attempt) + L".err";
      Handle file(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, share_all, &inheritable, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
      if (file.valid()) return file;
      if (::GetLastError() != ERROR_FILE_EXISTS) break;
    }
  }
  return null_device(GENERIC_WRITE);
}

// The start of the file; empty for the null device.
std::string kept_complaint(const Handle& file) {
  std::string text(kept_complaint_size, '\0');
  OVERLAPPED from_the_start{};
  DWORD got = 0;
  if (!::ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &got, &from_the_start)) got = 0;
  text.resize(got);
  return text;
}

// The interpreter inherits its three standard handles and no other of this program's.
class HandleList {
 public:
  explicit HandleList(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    initialized_ = ::InitializeProcThreadAttributeList(list(), 1, 0, &size);
    ready_ = initialized_ && ::UpdateProcThreadAttribute(list(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                                         handles_.size() * sizeof(HANDLE), nullptr, nullptr);
  }
  ~HandleList() {
    if (initialized_) ::DeleteProcThreadAttributeList(list());
  }
  HandleList(const HandleList&) = delete;
  HandleList& operator=(const HandleList&) = delete;

  LPPROC_THREAD_ATTRIBUTE_LIST list() { return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data()); }
  bool ready() const { return ready_; }

 private:
  std::vector<HANDLE> handles_;
  std::vector<char> storage_;
  bool initialized_ = false;
  bool ready_ = false;
};

bool lacks_memory(DWORD error) {
  return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY || error == ERROR_COMMITMENT_LIMIT ||
         error == ERROR_NO_SYSTEM_RESOURCES;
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

bool is_runnable(const fs::path& program) {
  // A directory cannot be opened this way.
  const Handle file(::CreateFileW(program.c_str(), FILE_READ_DATA | FILE_EXECUTE, share_all, nullptr, OPEN_EXISTING,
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
  const Handle input = inherited_input();
  const Handle output = null_device(GENERIC_WRITE);
  const Handle complaints = complaint_file();
  if (!input.valid() || !output.valid() || !complaints.valid()) fail(message::too_many_files, place);
  HandleList inherited({input.get(), output.get(), complaints.get()});
  if (!inherited.ready()) fail(message::illegal_function_call, place);

  STARTUPINFOEXW start{};
  start.StartupInfo.cb = sizeof start;
  start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  start.StartupInfo.hStdInput = input.get();
  start.StartupInfo.hStdOutput = output.get();
  start.StartupInfo.hStdError = complaints.get();
  start.lpAttributeList = inherited.list();
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(interpreter.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                        EXTENDED_STARTUPINFO_PRESENT, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &start.StartupInfo, &process)) {
    fail(lacks_memory(::GetLastError()) ? message::out_of_memory : message::illegal_function_call, place);
  }
  const Handle thread(process.hThread);
  const Handle child(process.hProcess);
  ::WaitForSingleObject(child.get(), INFINITE);
  DWORD exit_code = 0;
  ::GetExitCodeProcess(child.get(), &exit_code);
  return {.exit_code = static_cast<int>(exit_code), .complaint = kept_complaint(complaints)};
}

}  // namespace cst

#pragma once
// Starting a program on Windows, for the ranking program's interpreter and the tests'
// programs alike: handles that close themselves, and a start that lets the program
// inherit its three standard handles and no other handle of this process.

#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>

namespace cst {

// A handle closed when it goes; a failed open (INVALID_HANDLE_VALUE) holds none.
class WindowsHandle {
 public:
  explicit WindowsHandle(HANDLE value = nullptr) : value_(value == INVALID_HANDLE_VALUE ? nullptr : value) {}
  ~WindowsHandle() { close(); }
  WindowsHandle(WindowsHandle&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
  WindowsHandle& operator=(WindowsHandle&& other) noexcept {
    std::swap(value_, other.value_);
    return *this;
  }

  bool valid() const { return value_ != nullptr; }
  HANDLE get() const { return value_; }
  HANDLE release() { return std::exchange(value_, nullptr); }
  void close() {
    if (value_) ::CloseHandle(std::exchange(value_, nullptr));
  }

 private:
  HANDLE value_;
};

// Security attributes that let a started program inherit the handle.
inline SECURITY_ATTRIBUTES inheritable_handle{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

// The null device, open for `access`, as a handle a started program may inherit.
WindowsHandle null_device(DWORD access);

struct StandardHandles {
  HANDLE input;
  HANDLE output;
  HANDLE error;
};

struct StartRequest {
  std::filesystem::path program;
  std::wstring command_line;                // the program's name and its arguments
  const wchar_t* environment = nullptr;     // a Unicode block; nullptr: this process's
  std::filesystem::path directory;          // empty: this process's
};

struct StartedProcess {
  WindowsHandle process;  // none when the start failed
  DWORD error = 0;        // why it failed (GetLastError())
};

// Starts the program with `handles` as its standard handles, which it inherits, and no
// other handle of this process. Its thread handle is closed.
StartedProcess start_process(StartRequest& request, const StandardHandles& handles);

}  // namespace cst

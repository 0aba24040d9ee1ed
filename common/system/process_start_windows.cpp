/*
 * Starts a program that inherits just the handles named to it. HandleList turns the three standard
 * handles into a process attribute, and start_process hands that attribute to CreateProcessW with
 * the startup data. A Windows error comes back as a code beside an empty handle. The handles must
 * already be inheritable, as those of null_device are.
 */
#include "common/system/process_start_windows.h"

#include <algorithm>
#include <vector>

namespace cst {

namespace {

// The attribute that names the handles a program inherits; each may stand there once.
class HandleList {
 public:
  explicit HandleList(const StandardHandles& standard) {
    for (HANDLE handle : {standard.input, standard.output, standard.error}) {
      // When output and error share one handle, the list holds two entries, not three.
      if (std::find(handles_.begin(), handles_.end(), handle) == handles_.end()) handles_.push_back(handle);
    }
    // The first call is expected to fail: it only reports the bytes that one attribute needs.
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
  // The attribute keeps a pointer to this array, so the array must live until the process is
  // created.
  std::vector<HANDLE> handles_;
  std::vector<char> storage_;
  bool initialized_ = false;
  bool ready_ = false;
};

}  // namespace

WindowsHandle null_device(DWORD access) {
  return WindowsHandle(::CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     &inheritable_handle, OPEN_EXISTING, 0, nullptr));
}

StartedProcess start_process(StartRequest& request, const StandardHandles& handles) {
  HandleList inherited(handles);
  if (!inherited.ready()) return {.process = WindowsHandle(), .error = ::GetLastError()};
  STARTUPINFOEXW start{};
  // The size of the extended structure, which goes with EXTENDED_STARTUPINFO_PRESENT.
  start.StartupInfo.cb = sizeof start;
  start.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  start.StartupInfo.hStdInput = handles.input;
  start.StartupInfo.hStdOutput = handles.output;
  start.StartupInfo.hStdError = handles.error;
  start.lpAttributeList = inherited.list();
  PROCESS_INFORMATION process{};
  const DWORD flags = EXTENDED_STARTUPINFO_PRESENT | (request.environment ? CREATE_UNICODE_ENVIRONMENT : 0);
  // CreateProcessW may write into the command line, hence the mutable data(). TRUE lets handles be
  // inherited at all; the attribute list then narrows them.
  if (!::CreateProcessW(request.program.c_str(), request.command_line.data(), nullptr, nullptr, TRUE, flags,
                        const_cast<wchar_t*>(request.environment),
                        request.directory.empty() ? nullptr : request.directory.c_str(), &start.StartupInfo,
                        &process)) {
    return {.process = WindowsHandle(), .error = ::GetLastError()};
  }
  ::CloseHandle(process.hThread);
  return {.process = WindowsHandle(process.hProcess)};
}

}  // namespace cst

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "common/system/process_start_windows.h"
#include "common/system/utf8_path.h"
#include "e2e/support.h"

namespace cst::e2e {

namespace fs = std::filesystem;

fs::path program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ';');) {
    if (folder.empty()) continue;
    for (const std::string& file : {name, name + ".exe"}) {
      const fs::path candidate = fs::path(folder) / file;
      std::error_code ignored;
      if (fs::is_regular_file(candidate, ignored)) return candidate;
    }
  }
  return {};
}

namespace {

std::wstring wide(const std::string& text) { return path_from_utf8(text, "starting a test program").native(); }

// The argument as CommandLineToArgvW and the C library's start read it back: quoted when
// it holds a blank or a quote, backslashes doubled only before a quote.
std::wstring quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring result = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    result += c;
  }
  result.append(2 * backslashes, L'\\');
  return result + L'"';
}

std::wstring command_line(const fs::path& program, const RunOptions& options) {
  std::wstring line = quoted(program.native());
  for (const auto& argument : options.arguments) line += L" " + quoted(wide(argument));
  return line;
}

std::vector<std::string> own_environment() {
  std::vector<std::string> entries;
  wchar_t* const block = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = block; entry && *entry; entry += std::wcslen(entry) + 1) {
    entries.push_back(utf8_of(fs::path(entry)));
  }
  ::FreeEnvironmentStringsW(block);
  return entries;
}

// The environment block that CreateProcessW takes: each entry ends with a NUL, the block
// with one more.
std::wstring environment_block(const RunOptions& options) {
  std::wstring block;
  for (const auto& entry : child_environment(own_environment(), options)) block += wide(entry) + L'\0';
  return block + L'\0';
}

// A pipe whose end `child_end` (0 to read, 1 to write) the program inherits.
std::pair<WindowsHandle, WindowsHandle> pipe_for_child(int child_end) {
  HANDLE ends[2];
  if (!::CreatePipe(&ends[0], &ends[1], &inheritable_handle, 0)) throw std::runtime_error("CreatePipe failed");
  ::SetHandleInformation(ends[1 - child_end], HANDLE_FLAG_INHERIT, 0);
  return {WindowsHandle(ends[0]), WindowsHandle(ends[1])};
}

// Starts `program` with the three standard handles, which it inherits, and no other
// handle of this process; gives its process handle.
WindowsHandle start_with(const fs::path& program, const RunOptions& options, HANDLE input, HANDLE output,
                         HANDLE error) {
  std::wstring environment = environment_block(options);
  StartRequest request{.program = program,
                       .command_line = command_line(program, options),
                       .environment = environment.c_str(),
                       .directory = options.directory};
  StartedProcess started = start_process(request, {input, output, error});
  if (!started.process.valid()) throw std::runtime_error("cannot start " + program.string());
  return std::move(started.process);
}

// The text with its CR LF line ends as LF.
std::string with_lf_line_ends(const std::string& text) {
  std::string result;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) result += text[at];
  }
  return result;
}

// Reads `from` to its end into `sink` on a thread of its own.
std::thread collector(HANDLE from, std::string& sink) {
  return std::thread([from, &sink] {
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) sink.append(buffer, got);
  });
}

}  // namespace

RunResult run(const fs::path& program, const RunOptions& options) {
  auto [in_read, in_write] = pipe_for_child(0);
  auto [out_read, out_write] = pipe_for_child(1);
  auto [err_read, err_write] = pipe_for_child(1);
  WindowsHandle child = start_with(program, options, in_read.get(), out_write.get(), err_write.get());
  in_read.close();
  out_write.close();
  err_write.close();

  RunResult result;
  std::thread out = collector(out_read.get(), result.out);
  std::thread err = collector(err_read.get(), result.err);
  // A program that ends before it has read everything breaks the pipe: the rest is
  // dropped.
  for (std::size_t written = 0; written < options.input.size();) {
    DWORD put = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(options.input.size() - written, 1 << 16));
    if (!::WriteFile(in_write.get(), options.input.data() + written, size, &put, nullptr)) break;
    written += put;
  }
  in_write.close();
  out.join();
  err.join();
  result.exit_code = wait_for(child.release());
  if (!options.output_bytes) result.out = with_lf_line_ends(result.out);
  result.err = with_lf_line_ends(result.err);
  return result;
}

ChildProcess start(const fs::path& program, const RunOptions& options) {
  const WindowsHandle input = null_device(GENERIC_READ);
  const WindowsHandle output = null_device(GENERIC_WRITE);
  return start_with(program, options, input.get(), output.get(), output.get()).release();
}

int wait_for(ChildProcess child) {
  const WindowsHandle process(child);
  ::WaitForSingleObject(process.get(), INFINITE);
  DWORD exit_code = 0;
  ::GetExitCodeProcess(process.get(), &exit_code);
  return static_cast<int>(exit_code);
}

}  // namespace cst::e2e

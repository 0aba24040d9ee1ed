#include "ranker/commands.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/failure.h"

extern char** environ;

namespace cst {

namespace {

namespace fs = std::filesystem;

// Frees the file actions however the spawn ends.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

std::string_view start_failure_message(int error) {
  return error == ENOMEM || error == EAGAIN ? message::out_of_memory
                                            : message::illegal_function_call;
}

std::string start_place(const std::string& interpreter, std::string_view command) {
  return "starting " + interpreter + " for " + std::string(command);
}

constexpr std::size_t complaint_limit = 512;

// Closes the descriptor however the command ends.
struct Descriptor {
  int fd;
  explicit Descriptor(int value) : fd(value) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

// The first line of the file `fd` (at most complaint_limit bytes); empty when there is none.
std::string first_line(int fd) {
  if (fd < 0) return {};
  std::string text(complaint_limit, '\0');
  const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  text.resize(std::min(text.find_first_of("\r\n"), text.size()));
  return text;
}

std::optional<fs::path> this_program() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return self;
}

}  // namespace

// On Windows COMSPEC names cmd.exe, which serves as it is; only the fallback differs.
fs::path command_interpreter(const char* comspec, const std::optional<fs::path>& self) {
  if (comspec) return comspec;
  if (!self) {
    fail(message::path_not_found,
         "finding dosshell: the location of morcst cannot be read from /proc/self/exe; "
         "set COMSPEC to the command interpreter");
  }
  return self->parent_path() / "dosshell";
}

fs::path command_interpreter() { return command_interpreter(std::getenv("COMSPEC"), this_program()); }

void check_interpreter(std::string_view command) {
  const std::string interpreter = command_interpreter().string();
  struct stat status {};
  if (::stat(interpreter.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      ::faccessat(AT_FDCWD, interpreter.c_str(), X_OK, AT_EACCESS) != 0) {
    fail(message::illegal_function_call, start_place(interpreter, command));
  }
}

CommandResult run_command(std::string_view command, const fs::path& directory) {
  // The interpreter's name is taken from here, not from where it runs.
  const std::string interpreter =
      directory.empty() ? command_interpreter().string() : fs::absolute(command_interpreter()).string();
  std::string switch_text = "/C";
  std::string command_text(command);
  char* arguments[] = {const_cast<char*>(interpreter.c_str()), switch_text.data(),
                       command_text.data(), nullptr};

  // Standard error goes to a file in memory, which never blocks the interpreter however
  // much it writes, and is read once it has ended.
  const Descriptor complaints(::memfd_create("interpreter-stderr", MFD_CLOEXEC));
  SpawnActions spawn;
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&spawn.actions, directory.c_str());
  posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (complaints.fd >= 0) {
    posix_spawn_file_actions_adddup2(&spawn.actions, complaints.fd, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&spawn.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = 0;
  const int error = posix_spawn(&child, interpreter.c_str(), &spawn.actions, nullptr, arguments, environ);
  if (error != 0) fail(start_failure_message(error), start_place(interpreter, command));
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return {.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          .complaint = first_line(complaints.fd)};
}

}  // namespace cst

#include "ranker/commands.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/failure.h"

extern char** environ;

namespace cst {

namespace {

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

}  // namespace

// On Windows COMSPEC names cmd.exe, which serves as it is; only the fallback differs.
std::filesystem::path command_interpreter() {
  if (const char* comspec = std::getenv("COMSPEC")) return comspec;
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path() / "dosshell";
}

void run_command(std::string_view command) {
  const std::string interpreter = command_interpreter().string();
  std::string switch_text = "/C";
  std::string command_text(command);
  char* arguments[] = {const_cast<char*>(interpreter.c_str()), switch_text.data(),
                       command_text.data(), nullptr};

  SpawnActions spawn;
  posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&spawn.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error = posix_spawn(&child, interpreter.c_str(), &spawn.actions, nullptr, arguments, environ);
  if (error != 0) {
    fail(start_failure_message(error), "starting " + interpreter + " for " + command_text);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace cst

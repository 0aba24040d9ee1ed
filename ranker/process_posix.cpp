#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "common/system/failure.h"
#include "common/system/signal_exit.h"
#include "ranker/process.h"

extern char** environ;

namespace cst {

namespace {

namespace fs = std::filesystem;

// Frees the file actions and attributes however the spawn ends.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnActions() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnActions() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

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

// Whether `path` lies in `directory` or is it.
bool is_within(const fs::path& path, const fs::path& directory) {
  return std::mismatch(directory.begin(), directory.end(), path.begin(), path.end()).first == directory.end();
}

// Whether only root and `owner` can change `path`: it is theirs and neither its group nor
// others may write it. A symbolic link never is: Linux gives every link mode 0777.
bool only_they_can_change(const fs::path& path, uid_t owner) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && (status.st_uid == 0 || status.st_uid == owner) &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Fails unless only root and the owner of `own_directory` can change `stand_in` and each
// directory on its way from the one it shares with `own_directory`, so that nobody else
// can put a program there between this check and its start.
void check_out_of_others_reach(const fs::path& stand_in, const fs::path& own_directory) {
  struct stat own {};
  if (::stat(own_directory.c_str(), &own) != 0) fail_with_errno(errno, own_directory, "finding dosshell");
  for (fs::path part = stand_in; !is_within(own_directory, part); part = part.parent_path()) {
    if (only_they_can_change(part, own.st_uid)) continue;
    fail(message::permission_denied,
         "finding dosshell: " + part.string() + " is a symbolic link or others than root and the owner of " +
             own_directory.string() + " may change it; set COMSPEC to the command interpreter");
  }
}

// The failure of a start that failed with `error`.
std::string_view start_failure(int error) {
  if (error == ENOENT) return message::file_not_found;
  if (error == ENOMEM || error == EAGAIN) return message::out_of_memory;
  return message::illegal_function_call;
}

// The start of the file `fd`; empty when there is none.
std::string kept_complaint(int fd) {
  if (fd < 0) return {};
  std::string text(kept_complaint_size, '\0');
  const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

}  // namespace

const std::string_view stand_in_file_name = "dosshell";

std::optional<fs::path> this_program() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return self;
}

std::vector<fs::path> stand_in_places(const fs::path& own_directory) {
  const fs::path installed =
      (own_directory / CST_INSTALLED_STAND_IN_DIRECTORY / stand_in_file_name).lexically_normal();
  std::error_code error;
  if (fs::symlink_status(installed, error).type() != fs::file_type::not_found) {
    check_out_of_others_reach(installed, own_directory);
  }
  return {installed, own_directory / stand_in_file_name};
}

bool is_runnable(const fs::path& program) {
  struct stat status {};
  return ::stat(program.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         ::faccessat(AT_FDCWD, program.c_str(), X_OK, AT_EACCESS) == 0;
}

CommandResult run_interpreter(const fs::path& interpreter, std::string_view command, const fs::path& directory,
                              const std::string& place) {
  std::string program = interpreter.string();
  std::string switch_text = "/C";
  std::string command_text(command);
  char* arguments[] = {program.data(), switch_text.data(), command_text.data(), nullptr};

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
  int error = 0;
  {
    // A signal from its start on ends the interpreter too: one that comes before it is
    // kept waits until then.
    const LeavingSignalsHeld held;
    posix_spawnattr_setsigmask(&spawn.attributes, &held.mask_before());
    posix_spawnattr_setflags(&spawn.attributes, POSIX_SPAWN_SETSIGMASK);
    error = posix_spawn(&child, program.c_str(), &spawn.actions, &spawn.attributes, arguments, environ);
    if (error == 0) keep_child_process(child);
  }
  if (error != 0) fail(start_failure(error), place);
  // It is forgotten while it cannot yet be reaped, so that its process id can name no
  // other process while it is kept.
  siginfo_t ended{};
  while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  forget_child_process();
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return {.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          .complaint = kept_complaint(complaints.fd)};
}

}  // namespace cst

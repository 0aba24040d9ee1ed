#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/failure.h"
#include "common/signal_exit.h"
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
  if (error != 0) {
    fail(error == ENOMEM || error == EAGAIN ? message::out_of_memory : message::illegal_function_call, place);
  }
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

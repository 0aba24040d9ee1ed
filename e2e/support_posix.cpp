/*
 * Starts test programs with posix_spawn. A run goes through Launch, which builds the argument and
 * environment arrays, then exchange, which moves the standard streams through pipes, then
 * wait_for, which turns the end status into a number. The start path puts the streams on /dev/null
 * instead and hands back the process id, which the caller passes to wait_for later so that the
 * child is reaped. Two helpers prepare or find the programs to start.
 */
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "e2e/support.h"

extern char** environ;

namespace cst::e2e {

// Needs at least one name: the path returned is the copy of the first.
std::filesystem::path copy_for_another_user(const std::filesystem::path& directory,
                                            const std::vector<std::string>& names) {
  namespace fs = std::filesystem;
  fs::permissions(directory, fs::perms(0755));
  fs::create_directories(directory / "bin");
  // The mode is set explicitly because the umask can narrow what create_directories gives.
  fs::permissions(directory / "bin", fs::perms(0755));
  for (const std::string& name : names) copy_built_program(name, directory / "bin");
  return directory / "bin" / names.front();
}

std::filesystem::path program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    auto candidate = std::filesystem::path(folder) / name;
    // An empty entry, as in "/bin::/usr/bin", is skipped rather than taken as the current
    // directory.
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

namespace {

// The result points into the strings themselves, so `texts` must outlive it unchanged; the closing
// null ends the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Feeds `input` to fd `to_child` while collecting `from_out` and `from_err` until both end.
void exchange(int to_child, const std::string& input, int from_out, int from_err, RunResult& result) {
  std::size_t written = 0;
  if (input.empty()) {
    close(to_child);
    // From here on -1 means closed: poll ignores negative descriptors, and the loop ends when all
    // three are -1.
    to_child = -1;
  }
  std::string* sinks[] = {&result.out, &result.err};
  int sources[] = {from_out, from_err};
  while (sources[0] >= 0 || sources[1] >= 0 || to_child >= 0) {
    pollfd fds[3];
    int count = 0;
    // Closed sources keep their place, so fds[i] still belongs to sources[i] and fds[2] to the
    // input.
    for (int i = 0; i < 2; ++i) fds[count++] = {sources[i], POLLIN, 0};
    fds[count++] = {to_child, POLLOUT, 0};
    if (poll(fds, count, -1) < 0 && errno != EINTR) throw std::runtime_error("poll failed");
    for (int i = 0; i < 2; ++i) {
      // POLLHUP can come without POLLIN once the writer has gone; the read that follows then gives
      // 0 and closes the source.
      if (sources[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      ssize_t got = read(sources[i], buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(sources[i]);
        sources[i] = -1;
      }
    }
    if (to_child >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t put = write(to_child, input.data() + written, input.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      if (put <= 0 || written == input.size()) {
        // Closing the pipe is what lets the child see the end of its input.
        close(to_child);
        to_child = -1;
      }
    }
  }
}

std::vector<std::string> own_environment() {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
  return entries;
}

// The program's arguments and environment, and where it runs.
struct Launch {
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  // These point into the two vectors above, which must not change once they are filled.
  std::vector<char*> argv;
  std::vector<char*> envp;

  Launch(const std::filesystem::path& program, const RunOptions& options, posix_spawn_file_actions_t& actions)
      : arguments{program.string()}, environment(child_environment(own_environment(), options)) {
    // All arguments go in before the pointers are taken, since growing the vector can move the
    // strings.
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    argv = pointers(arguments);
    envp = pointers(environment);
    if (!options.directory.empty())
      posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
  }
};

}  // namespace

RunResult run(const std::filesystem::path& program, const RunOptions& options) {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  // Close-on-exec keeps the original pipe ends out of the child, while the dup2 copies on 0, 1 and
  // 2 stay open. A child holding the write end of its own input would never reach its end.
  if (pipe2(in_pipe, O_CLOEXEC) || pipe2(out_pipe, O_CLOEXEC) || pipe2(err_pipe, O_CLOEXEC))
    throw std::runtime_error("pipe failed");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  Launch launch(program, options, actions);

  pid_t child = 0;
  int error = posix_spawn(&child, program.c_str(), &actions, nullptr, launch.argv.data(), launch.envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copies of the child's ends must go, or reading the output would never reach its
  // end.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (error) {
    close(in_pipe[1]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    throw std::runtime_error("cannot start " + program.string());
  }

  RunResult result;
  exchange(in_pipe[1], options.input, out_pipe[0], err_pipe[0], result);
  // Waiting comes after both outputs have ended, so the child cannot be stuck on a full output
  // pipe.
  result.exit_code = wait_for(child);
  return result;
}

ChildProcess start(const std::filesystem::path& program, const RunOptions& options) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Launch launch(program, options, actions);
  pid_t child = 0;
  int error = posix_spawn(&child, program.c_str(), &actions, nullptr, launch.argv.data(), launch.envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error) throw std::runtime_error("cannot start " + program.string());
  return child;
}

// Gives the exit status, or 128 plus the signal number: a child killed by SIGKILL (9) gives 137. A
// wait interrupted by a signal is repeated.
int wait_for(ChildProcess child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace cst::e2e

// colorcst in a pseudo-terminal of 80 x 25: the bytes it sends for the title screen,
// the first full preview, one "+" on the board name and one on the frame, and the CPU
// time it uses while it waits 10 s for a key.
//   build/bin/editor_pty_bench --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

class EditorInPty {
 public:
  explicit EditorInPty(const std::filesystem::path& directory) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    const std::string slave = ptsname(master_);
    const winsize size = {25, 80, 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened after setsid, the terminal becomes the editor's controlling terminal.
    posix_spawn_file_actions_addopen(&actions, 0, slave.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

    const std::string program = std::string(CST_BIN_DIR) + "/colorcst";
    std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                            "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const int error =
        posix_spawn(&child_, program.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) throw std::runtime_error("cannot start " + program);
  }

  ~EditorInPty() {
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
    close(master_);
  }

  void type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      throw std::runtime_error("cannot type");
  }

  // What the editor sends until it has been quiet for 300 ms.
  std::size_t read_until_quiet() {
    std::size_t bytes = 0, got = 0;
    while ((got = read_within(300ms)) > 0) bytes += got;
    return bytes;
  }

  // What the editor sends in the next `period`.
  std::size_t read_for(std::chrono::milliseconds period) {
    const auto end = std::chrono::steady_clock::now() + period;
    std::size_t bytes = 0;
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now())
      bytes += read_within(std::chrono::duration_cast<std::chrono::milliseconds>(end - now));
    return bytes;
  }

  // The CPU time the editor has used so far, to the nanosecond (the first field of
  // schedstat; the editor has one thread).
  double cpu_milliseconds() const {
    std::ifstream schedstat("/proc/" + std::to_string(child_) + "/schedstat");
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    return nanoseconds / 1e6;
  }

 private:
  // One read of what has come within `timeout`; 0 when nothing came.
  std::size_t read_within(std::chrono::milliseconds timeout) {
    pollfd watched = {master_, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(timeout.count())) <= 0) return 0;
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  }

  int master_ = -1;
  pid_t child_ = 0;
};

void EditorTerminalTraffic(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "colorcst-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path directory = pattern;
  std::ofstream(directory / "COLORCST.DAT", std::ios::binary)
      << "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n"
         "11\r\n12\r\n13\r\n14\r\n15\r\n1\r\n2\r\n";

  for (auto _ : state) {
    EditorInPty editor(directory);
    const double title_bytes = static_cast<double>(editor.read_until_quiet());
    editor.type("x");
    const double preview_bytes = static_cast<double>(editor.read_until_quiet());

    const double cpu_before = editor.cpu_milliseconds();
    const std::size_t idle_bytes = editor.read_for(10s);
    const double idle_cpu = editor.cpu_milliseconds() - cpu_before;

    editor.type("+");
    const double plus_bytes = static_cast<double>(editor.read_until_quiet());
    editor.type("DD");
    editor.read_until_quiet();
    editor.type("+");
    const double frame_plus_bytes = static_cast<double>(editor.read_until_quiet());

    state.counters["title_bytes"] = title_bytes;
    state.counters["first_preview_bytes"] = preview_bytes;
    state.counters["idle_10s_cpu_ms"] = idle_cpu;
    state.counters["idle_10s_bytes"] = static_cast<double>(idle_bytes);
    state.counters["plus_bytes"] = plus_bytes;
    state.counters["frame_plus_bytes"] = frame_plus_bytes;
  }
  std::filesystem::remove_all(directory);
}

BENCHMARK(EditorTerminalTraffic)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

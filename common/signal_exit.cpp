#include "common/signal_exit.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace cst {

namespace {

// The handler reads the name only while `kept` is set, and the name is written only
// while it is clear, so a handler never sees half a name.
char kept_path[PATH_MAX];
volatile std::sig_atomic_t kept = 0;

}  // namespace

void keep_temporary_file(std::string_view path) {
  kept = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (path.size() >= sizeof kept_path) return;
  std::memcpy(kept_path, path.data(), path.size());
  kept_path[path.size()] = '\0';
  std::atomic_signal_fence(std::memory_order_seq_cst);
  kept = 1;
}

void forget_temporary_file() { kept = 0; }

void remove_temporary_file() noexcept {
  if (kept) ::unlink(kept_path);
}

void leave_on_signal(int number) {
  remove_temporary_file();
  std::signal(number, SIG_DFL);
  std::raise(number);  // delivered when the handler returns: the signal's own exit status
}

void handle_leaving_signals(void (*handler)(int)) {
  struct sigaction leave = {};
  leave.sa_handler = handler;
  sigemptyset(&leave.sa_mask);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous = {};
    sigaction(number, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(number, &leave, nullptr);
  }
}

}  // namespace cst

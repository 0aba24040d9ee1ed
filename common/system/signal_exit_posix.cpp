#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "common/system/signal_exit.h"
#include "common/system/signal_exit_platform.h"

namespace cst {

namespace {

constexpr int leaving_signals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

LeavingSignalsHeld::LeavingSignalsHeld() {
  sigset_t leaving;
  sigemptyset(&leaving);
  for (int number : leaving_signals) sigaddset(&leaving, number);
  pthread_sigmask(SIG_BLOCK, &leaving, &before_);
}

// A signal that came meanwhile is handled now.
LeavingSignalsHeld::~LeavingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void remove_file_in_handler(const char* name) noexcept { ::unlink(name); }

// opendir() may allocate, so the entries are read with the system call itself; removing
// one while the directory is read hides no other.
void remove_directory_in_handler(const char* name) noexcept {
  const int directory = ::open(name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (directory >= 0) {
    alignas(dirent64) char entries[4096];
    ssize_t size = 0;
    while ((size = ::getdents64(directory, entries, sizeof entries)) > 0) {
      for (ssize_t at = 0; at < size;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        at += entry->d_reclen;
        const bool dots = std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0;
        if (!dots) ::unlinkat(directory, entry->d_name, 0);
      }
    }
    ::close(directory);
  }
  ::rmdir(name);
}

// An interpreter that ignores the signal is waited for to its own end.
void end_child_in_handler(std::int64_t id, int number) noexcept {
  const auto child = static_cast<pid_t>(id);
  ::kill(child, number);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

void leave_on_signal(int number) {
  tidy_up_on_signal(number);
  std::signal(number, SIG_DFL);
  std::raise(number);  // delivered when the handler returns: the signal's own exit status
}

void handle_leaving_signals(void (*handler)(int)) {
  struct sigaction leave = {};
  leave.sa_handler = handler;
  sigemptyset(&leave.sa_mask);
  for (int number : leaving_signals) {
    struct sigaction previous = {};
    sigaction(number, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(number, &leave, nullptr);
  }
}

}  // namespace cst

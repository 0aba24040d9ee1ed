/*
 * Removes the kept temporary file when a signal arrives, then ends the program through that
 * signal's default action.
 */
#include <unistd.h>

#include <csignal>

#include "common/signal_exit.h"
#include "common/signal_exit_platform.h"

namespace cst {

void remove_file_in_handler(const char* name) noexcept { ::unlink(name); }

void leave_on_signal(int number) {
  remove_temporary_file();
  // With the handler still installed, the raise below would only call it again.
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
    // Hence the query first: an ignored signal stays ignored.
    if (previous.sa_handler != SIG_IGN) sigaction(number, &leave, nullptr);
  }
}

}  // namespace cst

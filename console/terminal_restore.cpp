#include "console/terminal_restore.h"

#include <algorithm>
#include <csignal>
#include <cstring>

#include "common/system/signal_exit.h"
#include "console/text_output.h"

namespace cst::terminal_restore {

namespace {

// The leave sequence is kept twice so that a handler never sees one half written: the
// other copy is filled, then made current.
struct KeptSequence {
  char bytes[64];
  std::size_t length = 0;
};
KeptSequence kept_sequences[2];
volatile std::sig_atomic_t current_sequence = 0;
volatile std::sig_atomic_t sequence_fd = -1;

void restore_and_leave(int number) {
  restore();
  leave_on_signal(number);
}

}  // namespace

void install_handlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  platform::watch_resizes();
  handle_leaving_signals(restore_and_leave);
}

void keep_leave_sequence(int fd, std::string_view bytes) {
  KeptSequence& next = kept_sequences[1 - current_sequence];
  next.length = std::min(bytes.size(), sizeof next.bytes);
  if (next.length > 0) std::memcpy(next.bytes, bytes.data(), next.length);
  sequence_fd = fd;
  current_sequence = 1 - current_sequence;
}

void restore() noexcept {
  const KeptSequence& sequence = kept_sequences[current_sequence];
  if (sequence_fd >= 0) write_to_terminal(sequence_fd, {sequence.bytes, sequence.length});
  platform::restore_modes();
}

}  // namespace cst::terminal_restore

#include "common/signal_exit.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstddef>

#include "common/signal_exit_platform.h"

namespace cst {

namespace {

// Room for the longest name either system takes (Windows' long paths: 32767 UTF-16
// units). The handler reads the name only while `kept` is set, and the name is written
// only while it is clear, so a handler never sees half a name.
constexpr std::size_t longest_name = 32768;
std::filesystem::path::value_type kept_path[longest_name];
volatile std::sig_atomic_t kept = 0;

}  // namespace

void keep_temporary_file(const std::filesystem::path& path) {
  kept = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const auto& name = path.native();
  if (name.size() >= longest_name) return;
  std::copy(name.begin(), name.end(), kept_path);
  kept_path[name.size()] = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  kept = 1;
}

void forget_temporary_file() { kept = 0; }

void remove_temporary_file() noexcept {
  if (kept) remove_file_in_handler(kept_path);
}

}  // namespace cst

#include "common/signal_exit.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "common/signal_exit_platform.h"

namespace cst {

namespace {

// Room for the longest name either system takes (Windows' long paths: 32767 UTF-16
// units). The handler reads the name only while `kept` is set, and the name is written
// only while it is clear, so a handler never sees half a name. A lock-free atomic
// serves a signal handler on Linux and the thread of a console event on Windows alike.
constexpr std::size_t longest_name = 32768;
std::filesystem::path::value_type kept_path[longest_name];
std::atomic<bool> kept = false;
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void keep_temporary_file(const std::filesystem::path& path) {
  kept = false;
  const auto& name = path.native();
  if (name.size() >= longest_name) return;
  std::copy(name.begin(), name.end(), kept_path);
  kept_path[name.size()] = 0;
  kept = true;
}

void forget_temporary_file() { kept = false; }

void remove_temporary_file() noexcept {
  if (kept) remove_file_in_handler(kept_path);
}

}  // namespace cst

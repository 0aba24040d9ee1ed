#include "common/system/signal_exit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

#include "common/system/signal_exit_platform.h"

namespace cst {

namespace {

// Room for the longest name either system takes (Windows' long paths: 32767 UTF-16
// units). The handler reads a name only while its `kept` is set, and the name is written
// only while it is clear, so a handler never sees half a name. A lock-free atomic
// serves a signal handler on Linux and the thread of a console event on Windows alike.
constexpr std::size_t longest_name = 32768;
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

struct KeptName {
  std::filesystem::path::value_type name[longest_name];
  std::atomic<bool> kept = false;
  bool directory = false;
  bool taken = false;  // by a RemovedOnSignal, which the handler never touches
};

KeptName temporary_file;
// A run's RANK.DAT, RANK2.DAT and the dry run's directory, and one to spare.
KeptName run_files[4];
std::atomic<std::int64_t> child_process = 0;  // none
std::atomic<bool> leaving = false;

void keep(KeptName& kept, const std::filesystem::path& path) {
  kept.kept = false;
  const auto& name = path.native();
  if (name.size() >= longest_name) return;
  std::copy(name.begin(), name.end(), kept.name);
  kept.name[name.size()] = 0;
  kept.kept = true;
}

void remove_kept(const KeptName& kept) noexcept {
  if (kept.directory) {
    remove_directory_in_handler(kept.name);
  } else {
    remove_file_in_handler(kept.name);
  }
}

}  // namespace

void keep_temporary_file(const std::filesystem::path& path) { keep(temporary_file, path); }

void forget_temporary_file() { temporary_file.kept = false; }

RemovedOnSignal::RemovedOnSignal(const std::filesystem::path& path, Kind kind) {
  const auto free = std::ranges::find(run_files, false, &KeptName::taken);
  if (free == std::end(run_files)) return;
  free->taken = true;
  free->directory = kind == Kind::directory;
  keep(*free, path);
  slot_ = static_cast<int>(free - std::begin(run_files));
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ < 0) return;
  run_files[slot_].kept = false;
  run_files[slot_].taken = false;
}

void keep_child_process(std::int64_t id) { child_process = id; }

void forget_child_process() {
  child_process = 0;
  while (leaving) std::this_thread::sleep_for(std::chrono::hours(1));
}

// The child first, which may still be writing into the files.
void tidy_up_on_signal(int number) noexcept {
  leaving = true;
  if (const std::int64_t child = child_process) end_child_in_handler(child, number);
  for (const KeptName& kept : run_files) {
    if (kept.kept) remove_kept(kept);
  }
  if (temporary_file.kept) remove_kept(temporary_file);
}

}  // namespace cst

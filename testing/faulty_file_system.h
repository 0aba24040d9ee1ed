#pragma once
// For tests: a file system that hands every call on to the one that was current before
// it, except the calls it is told to break. The n-th call of a kind on a path that
// contains a given text fails with an error number (EACCES, ENOSPC, EIO, ...), or, for a
// write, takes only part of its bytes, or is preceded by a change that the test makes
// (another user swapping a file at that very moment); writes to a path may also be held
// until the test lets them through, as on a disk that has stopped answering. It is the
// current file system while it lives, so that a test shows a full disk or a refused file
// whoever runs it. Its calls may come from several threads.

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/system/file_system.h"

namespace cst::test {

// The kinds of call, one for each call of FileSystem (both opens are `open`, both reads
// `read`, both status calls `status`).
enum class Call {
  open, close, read, write, sync, truncate, status, read_link, check_writable,
  change_owner, change_permissions, rename, remove, list, lock,
};

class FaultyFileSystem final : public FileSystem {
 public:
  FaultyFileSystem() = default;
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

  // The n-th `call` (from 1) on a path that contains `path_part` fails with `error`. A
  // call on a descriptor has the path it was opened with; a rename has both of its paths.
  FaultyFileSystem& fail(Call call, std::string path_part, int error, int n = 1) {
    faults_.push_back({call, std::move(path_part), error, n});
    return *this;
  }
  // The n-th write to a path that contains `path_part` takes half of its bytes (rounded
  // up) and reports so, as a write to a nearly full disk may.
  FaultyFileSystem& write_short(std::string path_part, int n = 1) { return fail(Call::write, std::move(path_part), 0, n); }
  // Runs `change` right before the n-th `call` on a path that contains `path_part`, which
  // then goes on as usual.
  FaultyFileSystem& before(Call call, std::string path_part, std::function<void()> change, int n = 1) {
    faults_.push_back({call, std::move(path_part), 0, n, std::move(change)});
    return *this;
  }
  // Runs `change` right after the n-th open of a path that contains `path_part`, before
  // the open returns.
  FaultyFileSystem& after_open(std::string path_part, std::function<void()> change, int n = 1) {
    after_opens_.push_back({Call::open, std::move(path_part), 0, n, std::move(change)});
    return *this;
  }
  // Every write to a path that contains `path_part` waits, until let_writes_through().
  FaultyFileSystem& hold_writes(std::string path_part) {
    const std::lock_guard lock(mutex_);
    held_path_part_ = std::move(path_part);
    return *this;
  }
  // Waits until a write is being held.
  void wait_for_held_write() {
    std::unique_lock lock(mutex_);
    held_changed_.wait(lock, [this] { return held_writes_ > 0; });
  }
  void let_writes_through() {
    {
      const std::lock_guard lock(mutex_);
      held_path_part_.reset();
    }
    held_changed_.notify_all();
  }

  // The paths of the descriptors opened through it that are not closed yet, sorted.
  std::vector<std::string> open_paths() {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> paths;
    for (const auto& [fd, path] : paths_) paths.push_back(path);
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  int open(const char* path, int flags, Inheritance inheritance) override {
    return broken(Call::open, path) ? -1 : opened(real_.open(path, flags, inheritance), path);
  }
  int open_without_links(const char* path, int flags) override {
    return broken(Call::open, path) ? -1 : opened(real_.open_without_links(path, flags), path);
  }
  int close(int fd) override {
    const std::string path = path_of(fd);
    {
      const std::lock_guard lock(mutex_);
      paths_.erase(fd);
    }
    // The descriptor is gone either way, as after a close(2) that fails.
    const int result = real_.close(fd);
    return broken(Call::close, path) ? -1 : result;
  }
  ssize_t read_at(int fd, void* into, std::size_t size, std::uint64_t offset) override {
    return broken(Call::read, path_of(fd)) ? -1 : real_.read_at(fd, into, size, offset);
  }
  ssize_t read(int fd, void* into, std::size_t size) override {
    return broken(Call::read, path_of(fd)) ? -1 : real_.read(fd, into, size);
  }
  ssize_t write_at(int fd, const void* bytes, std::size_t size, std::uint64_t offset) override {
    const std::string path = path_of(fd);
    hold_write(path);
    const Fault* fault = met(faults_, Call::write, path);
    if (fault && fault->error == 0) return real_.write_at(fd, bytes, size - size / 2, offset);
    return failed(fault) ? -1 : real_.write_at(fd, bytes, size, offset);
  }
  int sync(int fd) override { return broken(Call::sync, path_of(fd)) ? -1 : real_.sync(fd); }
  int truncate(int fd, std::uint64_t length) override {
    return broken(Call::truncate, path_of(fd)) ? -1 : real_.truncate(fd, length);
  }
  int status(const char* path, FileStatus& status, Links links) override {
    return broken(Call::status, path) ? -1 : real_.status(path, status, links);
  }
  int status(int fd, FileStatus& status) override {
    return broken(Call::status, path_of(fd)) ? -1 : real_.status(fd, status);
  }
  int read_link(int fd, std::string& target) override {
    return broken(Call::read_link, path_of(fd)) ? -1 : real_.read_link(fd, target);
  }
  int check_writable(const char* path) override {
    return broken(Call::check_writable, path) ? -1 : real_.check_writable(path);
  }
  int change_owner(int fd, std::uint32_t owner, std::uint32_t group) override {
    return broken(Call::change_owner, path_of(fd)) ? -1 : real_.change_owner(fd, owner, group);
  }
  int change_permissions(int fd, std::uint32_t permissions) override {
    return broken(Call::change_permissions, path_of(fd)) ? -1 : real_.change_permissions(fd, permissions);
  }
  int rename(const char* from, const char* to) override {
    return broken(Call::rename, std::string(from) + '\n' + to) ? -1 : real_.rename(from, to);
  }
  int remove(const char* path) override { return broken(Call::remove, path) ? -1 : real_.remove(path); }
  int list(const char* directory, const std::function<bool(std::string_view name)>& entry) override {
    return broken(Call::list, directory) ? -1 : real_.list(directory, entry);
  }
  int lock(int fd) override { return broken(Call::lock, path_of(fd)) ? -1 : real_.lock(fd); }

 private:
  struct Fault {
    Call call;
    std::string path_part;
    int error;  // 0: a short write, or a change
    int n;
    std::function<void()> change{};
    int seen = 0;
  };

  // Gives the descriptor that an open of `path` returned, its path kept, once the change
  // that waits for the open, if any, is made.
  int opened(int fd, const char* path) {
    if (fd >= 0) {
      const std::lock_guard lock(mutex_);
      paths_[fd] = path;
    }
    met(after_opens_, Call::open, path);
    return fd;
  }

  std::string path_of(int fd) {
    const std::lock_guard lock(mutex_);
    const auto found = paths_.find(fd);
    return found == paths_.end() ? std::string() : found->second;
  }

  // The fault that this call meets, if any; every fault that could meet it counts it. A
  // change is made here, outside the lock, and the call then meets no fault.
  const Fault* met(std::vector<Fault>& faults, Call call, std::string_view path) {
    const Fault* meeting = nullptr;
    {
      const std::lock_guard lock(mutex_);
      for (Fault& fault : faults) {
        if (fault.call == call && path.find(fault.path_part) != std::string_view::npos && ++fault.seen == fault.n) {
          meeting = &fault;
        }
      }
    }
    if (!meeting || !meeting->change) return meeting;
    meeting->change();
    return nullptr;
  }

  // Sets errno to the fault's error number; false when there is no fault.
  static bool failed(const Fault* fault) {
    if (!fault) return false;
    errno = fault->error;
    return true;
  }

  bool broken(Call call, std::string_view path) { return failed(met(faults_, call, path)); }

  void hold_write(std::string_view path) {
    std::unique_lock lock(mutex_);
    const auto holds = [&] { return held_path_part_ && path.find(*held_path_part_) != std::string_view::npos; };
    if (!holds()) return;
    ++held_writes_;
    held_changed_.notify_all();
    held_changed_.wait(lock, [&] { return !holds(); });
    --held_writes_;
  }

  FileSystem& real_ = file_system();
  std::mutex mutex_;  // for everything below
  std::vector<Fault> faults_;
  std::vector<Fault> after_opens_;
  std::unordered_map<int, std::string> paths_;
  std::optional<std::string> held_path_part_;
  int held_writes_ = 0;
  std::condition_variable held_changed_;
  ScopedFileSystem current_{*this};
};

}  // namespace cst::test

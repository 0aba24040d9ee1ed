#include "common/text/record_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "common/system/failure.h"
#include "common/system/file_system.h"
#include "common/system/signal_exit.h"
#include "common/text/dos_path.h"

namespace cst {

namespace {

// The records read ahead in one go.
constexpr std::size_t window_records = 256;
// How many writes may be handed over and not yet made before the caller waits for room:
// a killed program loses them all, those the writer has taken and not yet made included.
constexpr std::size_t queue_capacity = 1024;
// How many waiting writes wake the writer, and how many made wake the caller: waking
// either for each write would cost about as much as the write.
constexpr std::size_t batch_size = 64;

// The writes handed over, made in order by a thread of their own: a system call for each
// small write costs more than the reading and ranking of a record, and the two go on side
// by side. The writer takes every waiting write at once; the first that fails ends it.
class Writer {
 public:
  Writer(FileSystem& files, int fd, const std::string& place)
      : files_(files), fd_(fd), place_(place), thread_(thread_without_leaving_signals([this] { run(); })) {}
  // Makes the writes still waiting, unless one has failed.
  ~Writer() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_writer_.notify_one();
    thread_.join();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void hand_over(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    std::unique_lock lock(mutex_);
    wake_caller_.wait(lock, [this] { return unmade_ < queue_capacity || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    waiting_.push_back({offset, std::string(bytes.begin(), bytes.end())});
    ++unmade_;
    const bool batch_full = waiting_.size() == batch_size;
    lock.unlock();
    if (batch_full) wake_writer_.notify_one();
  }

  void finish() {
    std::unique_lock lock(mutex_);
    finishing_ = true;
    wake_writer_.notify_one();
    wake_caller_.wait(lock, [this] { return unmade_ == 0 || failure_; });
    finishing_ = false;
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  struct Write {
    std::uint64_t offset;
    std::string bytes;  // a field's few bytes stay inside the string
  };

  void run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_writer_.wait(lock, [this] {
        return waiting_.size() >= batch_size || (finishing_ && !waiting_.empty()) || stopping_;
      });
      if (waiting_.empty()) return;
      taken_.swap(waiting_);
      lock.unlock();
      const std::exception_ptr failure = write_taken();
      lock.lock();
      taken_.clear();
      if (failure) {
        failure_ = failure;
        waiting_.clear();
      }
      wake_caller_.notify_one();
      if (failure) return;
    }
  }

  // The failure of the first write that fails; no write after it is made.
  std::exception_ptr write_taken() {
    try {
      std::size_t made = 0;
      for (const Write& write : taken_) {
        write_fully(files_, fd_, std::as_bytes(std::span(write.bytes)), write.offset, place_);
        if (++made % batch_size == 0) count_made(batch_size);
      }
      count_made(made % batch_size);
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }

  // Makes room for as many writes as have been made since the last count.
  void count_made(std::size_t made) {
    {
      const std::lock_guard lock(mutex_);
      unmade_ -= made;
    }
    wake_caller_.notify_one();
  }

  FileSystem& files_;
  const int fd_;
  const std::string& place_;
  std::mutex mutex_;
  std::condition_variable wake_writer_;
  std::condition_variable wake_caller_;
  std::vector<Write> waiting_;
  std::vector<Write> taken_;  // the writer's alone
  std::size_t unmade_ = 0;    // handed over and not yet counted as made
  bool finishing_ = false;  // the caller waits for every write
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last, so that it starts with everything above in place
};

}  // namespace

// Reads come from a window of the file read ahead in one go; writes go into the window
// where they overlap it, and to the writer. A window that the writes not known to be made
// may overlap is read once the writer has made them, so the window never shows old bytes;
// reading on through the file, as the scan does, never waits for the writer.
struct RecordFile::State {
  std::string read_place;   // "reading <DOS name>"
  std::string write_place;  // "writing <DOS name>"
  FileSystem& files = file_system();
  int fd = -1;
  std::uint64_t length = 0;
  std::size_t record_size = 0;
  std::size_t window_size = 0;  // window_records records
  std::vector<std::uint8_t> window;
  std::uint64_t window_start = 0;
  bool window_filled = false;
  std::optional<Writer> writer;  // started by the first write
  // The bytes that the writes handed over since the writer last had none waiting lie in.
  std::uint64_t unwritten_from = UINT64_MAX;
  std::uint64_t unwritten_to = 0;

  ~State() {
    writer.reset();
    if (fd >= 0) files.close(fd);
  }

  void hand_over(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (!writer) start_writer();
    writer->hand_over(offset, bytes);
    unwritten_from = std::min(unwritten_from, offset);
    unwritten_to = std::max(unwritten_to, offset + bytes.size());
  }

  void start_writer() {
    try {
      writer.emplace(files, fd, write_place);
    } catch (const std::system_error&) {
      fail(message::out_of_memory, write_place);  // the system gives the program no more threads
    }
  }

  void finish_writes() {
    if (writer) writer->finish();
    unwritten_from = UINT64_MAX;
    unwritten_to = 0;
  }

  bool window_holds(std::uint64_t offset) const {
    return window_filled && offset >= window_start &&
           offset - window_start <= window_size - record_size;
  }

  // The window from `offset` on, with zeros for what lies past the end of the file.
  void fill_window(std::uint64_t offset) {
    if (unwritten_from < offset + window_size && offset < unwritten_to) finish_writes();
    std::size_t got = 0;
    window_filled = false;
    while (got < window_size) {
      const ssize_t count = files.read_at(fd, window.data() + got, window_size - got, offset + got);
      if (count < 0) fail_with_errno(errno, "", read_place);
      if (count == 0) break;
      got += static_cast<std::size_t>(count);
    }
    std::fill(window.begin() + static_cast<std::ptrdiff_t>(got), window.end(), 0);
    window_start = offset;
    window_filled = true;
  }
};

RecordFile::RecordFile(std::string_view dos_name, std::size_t record_size) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.record_size = record_size;
  s.window_size = window_records * record_size;
  s.window.resize(s.window_size);
  s.read_place.assign("reading ").append(dos_name);
  s.write_place.assign("writing ").append(dos_name);
  const std::string open_place = std::string("opening ").append(dos_name);
  s.fd = open_dos_file(dos_name, O_RDWR, open_place);
  FileStatus status;
  if (s.files.status(s.fd, status) != 0) fail_with_errno(errno, "", open_place);
  s.length = status.size;
}

RecordFile::~RecordFile() = default;
RecordFile::RecordFile(RecordFile&&) noexcept = default;

std::uint64_t RecordFile::length() const { return state_->length; }

std::uint64_t RecordFile::record_count() const { return state_->length / state_->record_size; }

void RecordFile::read_record(std::uint64_t n, std::span<std::uint8_t> into) {
  State& s = *state_;
  const std::uint64_t offset = (n - 1) * s.record_size;
  if (!s.window_holds(offset)) s.fill_window(offset);
  std::memcpy(into.data(), s.window.data() + (offset - s.window_start), s.record_size);
}

void RecordFile::write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  State& s = *state_;
  s.hand_over(offset, bytes);
  if (!s.window_filled) return;
  const std::uint64_t from = std::max(offset, s.window_start);
  const std::uint64_t to = std::min(offset + bytes.size(), s.window_start + s.window_size);
  if (from < to) {
    std::memcpy(s.window.data() + (from - s.window_start), bytes.data() + (from - offset), to - from);
  }
}

void RecordFile::finish_writes() { state_->finish_writes(); }

}  // namespace cst

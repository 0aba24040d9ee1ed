#include "common/record_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/dos_path.h"
#include "common/failure.h"
#include "common/file_system.h"

namespace cst {

namespace {

constexpr std::size_t window_size = 256 * record_size;

}  // namespace

// Reads come from a window of the file read ahead in one go; writes go to the file at once
// and into the window where they overlap it, so the window never shows old bytes.
struct RecordFile::State {
  std::string read_place;   // "reading <DOS name>"
  std::string write_place;  // "writing <DOS name>"
  FileSystem& files = file_system();
  int fd = -1;
  std::uint64_t length = 0;
  std::array<std::uint8_t, window_size> window;
  std::uint64_t window_start = 0;
  bool window_filled = false;

  ~State() {
    if (fd >= 0) files.close(fd);
  }

  bool window_holds(std::uint64_t offset) const {
    return window_filled && offset >= window_start &&
           offset - window_start <= window_size - record_size;
  }

  // The window from `offset` on, with zeros for what lies past the end of the file.
  void fill_window(std::uint64_t offset) {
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

RecordFile::RecordFile(std::string_view dos_name) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.read_place.assign("reading ").append(dos_name);
  s.write_place.assign("writing ").append(dos_name);
  const std::string open_place = std::string("opening ").append(dos_name);
  s.fd = open_dos_file(dos_name, O_RDWR, open_place);
  FileStatus status;
  if (s.files.status(s.fd, status) != 0) fail_with_errno(errno, "", open_place);
  s.length = status.size;
}

RecordFile::~RecordFile() = default;

std::uint64_t RecordFile::length() const { return state_->length; }

void RecordFile::read_record(std::uint64_t n, Record& into) {
  State& s = *state_;
  const std::uint64_t offset = (n - 1) * record_size;
  if (!s.window_holds(offset)) s.fill_window(offset);
  std::memcpy(into.data(), s.window.data() + (offset - s.window_start), record_size);
}

void RecordFile::write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  State& s = *state_;
  write_fully(s.files, s.fd, std::as_bytes(bytes), offset, s.write_place);
  if (!s.window_filled) return;
  const std::uint64_t from = std::max(offset, s.window_start);
  const std::uint64_t to = std::min(offset + bytes.size(), s.window_start + window_size);
  if (from < to) {
    std::memcpy(s.window.data() + (from - s.window_start), bytes.data() + (from - offset), to - from);
  }
}

}  // namespace cst

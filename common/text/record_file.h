#pragma once
// A file of fixed 256-byte records, read and written in place at byte offsets.
// Record n (from 1) occupies bytes (n - 1) * 256 to n * 256 - 1.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace cst {

inline constexpr std::size_t record_size = 256;
using Record = std::array<std::uint8_t, record_size>;

class RecordFile {
 public:
  // Opens the DOS-named file for reading and writing. A missing file is "File not found"
  // and a missing directory "Path not found": nothing is created, since a user file that
  // is not where it is looked for must not pass for a board without users.
  explicit RecordFile(std::string_view dos_name);
  // Makes the writes handed over and not yet made, unless one has failed.
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // The file's length in bytes, taken when it was opened.
  std::uint64_t length() const;
  // Record n (from 1); bytes past the end of the file read as zeros. Sequential reads
  // are served from a read-ahead buffer, and show every write handed over before them.
  void read_record(std::uint64_t n, Record& into);
  // Hands `bytes`, to be written at byte `offset` of the file, to the file's writer, which
  // makes the writes one by one in the order given while the caller goes on; with 1024
  // handed over and not yet made (all that a kill can lose), it waits for room. A write that
  // fails stops the writer, so that no later write is made; its failure is thrown by the
  // next write_at(), by finish_writes(), or by a read that waits for the writes. Where no
  // thread can be started, the first write fails with "Out of memory".
  void write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Waits until every write handed over is made; throws the failure of one that failed.
  void finish_writes();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cst

#pragma once
// A file of fixed-size records, read and written in place at byte offsets. With records
// of s bytes, record n (from 1) occupies bytes (n - 1) * s to n * s - 1.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace cst {

class RecordFile {
 public:
  // Opens the DOS-named file of `record_size`-byte records (at least 1) for reading and
  // writing. A missing file is "File not found" and a missing directory "Path not found":
  // nothing is created, since a user file that is not where it is looked for must not
  // pass for a board without users.
  RecordFile(std::string_view dos_name, std::size_t record_size);
  // Makes the writes handed over and not yet made, unless one has failed.
  ~RecordFile();
  RecordFile(RecordFile&&) noexcept;

  // The file's length in bytes, taken when it was opened.
  std::uint64_t length() const;
  // The whole records in the file when it was opened; a partial one at the end is not counted.
  std::uint64_t record_count() const;
  // Record n (from 1) into `into`, which holds one record's bytes; bytes past the end of
  // the file read as zeros. Sequential reads are served from a read-ahead buffer, and
  // show every write handed over before them.
  void read_record(std::uint64_t n, std::span<std::uint8_t> into);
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

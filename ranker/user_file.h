#pragma once
// The board's user file, USERS.DAT in users_dir: its whole 256-byte records read in
// order, and a security level stored into one of them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/record_file.h"
#include "ranker/user_record.h"

namespace cst {

inline constexpr char user_file_name[] = "USERS.DAT";

class UserFile {
 public:
  // Opens users_dir followed directly by USERS.DAT. A missing file is "File not found",
  // a missing directory "Path not found"; nothing is created.
  explicit UserFile(std::string_view users_dir);

  // The whole records, counted when the file was opened; a partial record at the end of
  // the file is never visited.
  std::uint64_t record_count() const { return record_count_; }

  // Record n's fields, valid until the next read; nothing when the record has no name.
  std::optional<UserFields> read(std::uint64_t n);

  // Calls visit(n, read(n)) for the records 1 to record_count() in order.
  template <typename Visit>
  void for_each_record(Visit&& visit) {
    for (std::uint64_t n = 1; n <= record_count_; ++n) visit(n, read(n));
  }

  // Whether storing `level`, a whole number, as record n's security level would change
  // the level's two bytes in the record as read. Outside the 16-bit range it fails with
  // "Overflow", whether or not the level would change.
  bool level_changes(std::uint64_t n, double level, const std::string& place);

  // Stores `level` as record n's security level, writing its two bytes only, and only
  // when they change; gives whether it wrote. A record whose level is right is left as
  // the board holds it. "Overflow" as level_changes, before anything is written. The
  // write is made while the caller goes on (common/text/record_file.h): one that failed is
  // reported by a later store_level() or read(), or by finish_writes().
  bool store_level(std::uint64_t n, double level, const std::string& place);
  // Waits until the levels stored are written; reports a write that failed.
  void finish_writes() { file_.finish_writes(); }

 private:
  // The level for record n as its bytes hold it, when that differs from the record as read.
  std::optional<std::int16_t> changed_level(std::uint64_t n, double level, const std::string& place);

  RecordFile file_;
  std::uint64_t record_count_;
  Record record_{};
  std::uint64_t record_number_ = 0;  // of the record in record_, 0 for none
};

}  // namespace cst

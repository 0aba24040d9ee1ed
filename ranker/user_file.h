#pragma once
// The board's user file, USERS.DAT in users_dir: its whole 256-byte records read in
// order, and a security level stored into one of them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/record_file.h"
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

  // Stores `level`, a whole number, as record n's security level, writing only its two
  // bytes. Outside the 16-bit range it fails with "Overflow" before anything is written.
  void store_level(std::uint64_t n, double level, const std::string& place);

 private:
  RecordFile file_;
  std::uint64_t record_count_;
  Record record_{};
};

}  // namespace cst

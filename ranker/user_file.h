#pragma once
// The board's user file, USERS.DAT in users_dir: its whole records read in order, and a
// security level stored into one of them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/record_file.h"
#include "ranker/config.h"
#include "ranker/user_record.h"

namespace cst {

inline constexpr char user_file_name[] = "USERS.DAT";

// The file is opened by open_user_file() below, the one place that says where it is and
// how its records are laid out.
class UserFile {
 public:
  const UserLayout& layout() const { return layout_; }
  // The file's length in bytes, taken when it was opened.
  std::uint64_t length() const { return file_.length(); }
  // The whole records, counted when the file was opened; a partial record at the end of
  // the file is never visited.
  std::uint64_t record_count() const { return file_.record_count(); }

  // Record n's fields, valid until the next read; nothing when the record has no name.
  std::optional<UserFields> read(std::uint64_t n);

  // Calls visit(n, read(n)) for the records 1 to record_count() in order.
  template <typename Visit>
  void for_each_record(Visit&& visit) {
    const std::uint64_t count = record_count();
    for (std::uint64_t n = 1; n <= count; ++n) visit(n, read(n));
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
  // Opens the DOS-named file of records laid out as `layout`. A missing file is "File
  // not found", a missing directory "Path not found"; nothing is created.
  UserFile(std::string_view dos_name, const UserLayout& layout);
  friend UserFile open_user_file(const Config& config);

  // The level for record n as its bytes hold it, when that differs from the record as read.
  std::optional<std::int16_t> changed_level(std::uint64_t n, double level, const std::string& place);

  UserLayout layout_;
  RecordFile file_;
  std::vector<std::uint8_t> record_;
  std::uint64_t record_number_ = 0;  // of the record in record_, 0 for none
};

// The board's user file: users_dir followed directly by USERS.DAT, with the records
// laid out as the configuration says.
UserFile open_user_file(const Config& config);

}  // namespace cst

#pragma once
// For the ranker's tests: a fresh board directory that is the current directory while
// the test runs, and user records and text files to put in it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/file_test_support.h"
#include "ranker/user_record.h"

namespace cst::test {

// A fresh directory that is the current one while the test runs.
class BoardDirectory {
 public:
  const std::filesystem::path& path() const { return directory_.path(); }

 private:
  TempDir directory_;
  InDirectory inside_{directory_.path()};
};

// Lines joined with CR LF after each one.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// A user record as the board stores it; the bytes the ranking does not read are filled
// with a pattern so that a stray write shows.
struct UserRecord {
  std::string name;  // written with a NUL after it when shorter than the name field
  std::int16_t level = 10;
  std::int16_t counter_a = 0;
  std::int32_t counter_b = 0;
  std::int32_t counter_c = 0;
  std::int32_t counter_d = 0;
};

inline std::vector<std::uint8_t> record_of(const UserRecord& user) {
  const UserLayout& layout = board_user_layout;
  std::vector<std::uint8_t> record(layout.record_size);
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(0xA0 + i % 7);
  put_user_fields(layout, record,
                  {.name = user.name,
                   .level = user.level,
                   .counters = {user.counter_a, user.counter_b, user.counter_c, user.counter_d}});
  return record;
}

inline std::string user_file_bytes(const std::vector<UserRecord>& users) {
  std::string bytes;
  for (const auto& user : users) {
    const std::vector<std::uint8_t> record = record_of(user);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

}  // namespace cst::test

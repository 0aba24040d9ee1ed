#pragma once
// For the ranker's tests: a fresh board directory that is the current directory while
// the test runs, and user records and text files to put in it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_test_support.h"
#include "common/record_file.h"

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
  std::string name;  // written with a NUL after it when shorter than 31 bytes
  std::int16_t level = 10;
  std::int16_t counter_a = 0;
  std::int32_t counter_b = 0;
  std::int32_t counter_c = 0;
  std::int32_t counter_d = 0;
};

inline void put_little_endian(Record& record, std::size_t offset, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) record[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline Record record_of(const UserRecord& user) {
  Record record;
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(0xA0 + i % 7);
  for (std::size_t i = 0; i < 31 && i <= user.name.size(); ++i) {
    record[i] = i < user.name.size() ? static_cast<std::uint8_t>(user.name[i]) : 0;
  }
  put_little_endian(record, 133, static_cast<std::uint16_t>(user.level), 2);
  put_little_endian(record, 135, static_cast<std::uint16_t>(user.counter_a), 2);
  put_little_endian(record, 165, static_cast<std::uint32_t>(user.counter_c), 4);
  put_little_endian(record, 169, static_cast<std::uint32_t>(user.counter_b), 4);
  put_little_endian(record, 181, static_cast<std::uint32_t>(user.counter_d), 4);
  return record;
}

inline std::string user_file_bytes(const std::vector<UserRecord>& users) {
  std::string bytes;
  for (const auto& user : users) {
    const Record record = record_of(user);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

}  // namespace cst::test

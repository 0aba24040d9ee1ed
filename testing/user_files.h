#pragma once
// User files for tests, by the board's record layout (ranker/user_record.h): records
// made of the fields that the ranking reads, their other bytes a pattern, and the levels
// read back from a file's bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ranker/user_record.h"

namespace cst::test {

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
  std::vector<std::uint8_t> record(board_user_layout.record_size);
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(0xA0 + i % 7);
  put_user_fields(board_user_layout, record,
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

// The level of each whole record of a user file's bytes.
inline std::vector<int> levels_of(std::string_view bytes) {
  const std::size_t size = board_user_layout.record_size;
  std::vector<int> levels;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    const std::span record(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), size);
    levels.push_back(integer_at(record, board_user_layout.level));
  }
  return levels;
}

// The bytes with the level of each whole record zeroed: what a run must leave as it was.
inline std::string without_levels(std::string bytes) {
  const std::size_t size = board_user_layout.record_size;
  const RecordField level = board_user_layout.level;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    bytes.replace(at + level.offset, level.size, level.size, '\0');
  }
  return bytes;
}

}  // namespace cst::test

#pragma once
// For the ranker's tests: a fresh board directory that is the current directory while
// the test runs, and user records and text files to put in it.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_file.h"

namespace cst::test {

class BoardDirectory {
 public:
  BoardDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cst-ranker-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~BoardDirectory() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  BoardDirectory(const BoardDirectory&) = delete;
  BoardDirectory& operator=(const BoardDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

/*
 * Turns the bytes of a user record into name, level and counters, and a level back into bytes. The
 * number readers work on a record already in memory and go through little_endian(). store_level()
 * changes that record and then the file. The view from user_name() points into the record, so it
 * is valid only while the record is alive and its name unchanged.
 */
#include "ranker/user_records.h"

#include <algorithm>
#include <array>

#include "common/number.h"

namespace cst {

namespace {

constexpr std::size_t name_field_size = 31;
constexpr std::size_t level_offset = 133;
constexpr std::size_t counter_a_offset = 135;
constexpr std::size_t counter_c_offset = 165;
constexpr std::size_t counter_b_offset = 169;
constexpr std::size_t counter_d_offset = 181;

// A little-endian unsigned value of `size` bytes at `offset`.
std::uint32_t little_endian(const Record& record, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | record[offset + i];
  return value;
}

std::int32_t signed_32(const Record& record, std::size_t offset) {
  return static_cast<std::int32_t>(little_endian(record, offset, 4));
}

// The cast makes the upper half negative: bytes FF FF give 65535, then -1.
std::int16_t signed_16(const Record& record, std::size_t offset) {
  return static_cast<std::int16_t>(little_endian(record, offset, 2));
}

}  // namespace

std::string users_dos_name(const Config& config) { return config.users_dir + user_file_name; }

std::uint64_t record_count(const RecordFile& users) { return users.length() / record_size; }

std::optional<std::string_view> user_name(const Record& record) {
  const auto* field = reinterpret_cast<const char*>(record.data());
  const auto* end = std::find(field, field + name_field_size, '\0');
  // No NUL in all 31 bytes means no name; a NUL in the first byte gives an empty one.
  if (end == field + name_field_size) return std::nullopt;
  return std::string_view(field, static_cast<std::size_t>(end - field));
}

std::int16_t security_level(const Record& record) { return signed_16(record, level_offset); }

Counters counters(const Record& record) {
  return {signed_16(record, counter_a_offset), signed_32(record, counter_b_offset),
          signed_32(record, counter_c_offset), signed_32(record, counter_d_offset)};
}

double level_value(std::string_view text) {
  // Single precision comes first: 16777217 becomes 16777216 before the rounding, and -1.5 goes
  // down to -2.
  return round_down(single_precision(number_value(text)));
}

void store_level(RecordFile& users, std::uint64_t n, Record& record, double level,
                 const std::string& place) {
  // fit_16_bit() may fail, so it runs before the record is touched.
  const auto bits = static_cast<std::uint16_t>(fit_16_bit(level, place));
  record[level_offset] = static_cast<std::uint8_t>(bits & 0xFF);
  record[level_offset + 1] = static_cast<std::uint8_t>(bits >> 8);
  // Records count from 1: record 2's level starts at 256 + 133 = 389.
  users.write_at((n - 1) * record_size + level_offset,
                 std::span<const std::uint8_t>(record.data() + level_offset, 2));
}

}  // namespace cst

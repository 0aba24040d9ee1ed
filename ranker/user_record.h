#pragma once
// The board's 256-byte user record: where its name field, security level and four
// counters lie, and how they are read from the record and put into it. Integers are
// little-endian two's complement. Every other byte belongs to the board; the ranking
// never reads or changes it. The board tools and the tests build records from this too.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/text/record_file.h"

namespace cst {

// Bytes of a record, counted from 0.
struct RecordField {
  std::size_t offset;
  std::size_t size;
};

namespace user_record {

inline constexpr RecordField name_field{0, 31};
inline constexpr RecordField level_field{133, 2};
// counter_c lies before counter_b: the letters follow the weights, not the record.
inline constexpr RecordField counter_a_field{135, 2};
inline constexpr RecordField counter_c_field{165, 4};
inline constexpr RecordField counter_b_field{169, 4};
inline constexpr RecordField counter_d_field{181, 4};

}  // namespace user_record

// The four counters in the order of their weights.
struct Counters {
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  std::int32_t d = 0;
};

// What the ranking takes from a record. Read from a record, the name is the bytes of
// the name field before its first NUL; put into one, the name is at most the field's
// bytes and gets a NUL after it when it is shorter.
struct UserFields {
  std::string_view name;
  std::int16_t level = 0;
  Counters counters;
};

// The field as a signed little-endian integer of its size (at most 4 bytes).
inline std::int32_t integer_at(const Record& record, RecordField field) {
  std::uint32_t bits = 0;
  for (std::size_t i = field.size; i-- > 0;) bits = bits << 8 | record[field.offset + i];
  const std::uint32_t sign = std::uint32_t{1} << (8 * field.size - 1);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(bits ^ sign) - sign);
}

// The low bytes of `value`, as many as the field holds, little-endian.
inline void put_integer(Record& record, RecordField field, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < field.size; ++i) {
    record[field.offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

// The record's fields; nothing when its name field holds no NUL, so that it has no name.
inline std::optional<UserFields> user_fields(const Record& record) {
  using namespace user_record;
  const auto* field = reinterpret_cast<const char*>(record.data() + name_field.offset);
  const auto* end = static_cast<const char*>(std::memchr(field, '\0', name_field.size));
  if (!end) return std::nullopt;
  return UserFields{
      .name = std::string_view(field, static_cast<std::size_t>(end - field)),
      .level = static_cast<std::int16_t>(integer_at(record, level_field)),
      .counters = {integer_at(record, counter_a_field), integer_at(record, counter_b_field),
                   integer_at(record, counter_c_field), integer_at(record, counter_d_field)}};
}

// Puts the fields into the record; the rest of the record, the name field's bytes after
// the name's NUL among them, stays as it is.
inline void put_user_fields(Record& record, const UserFields& user) {
  using namespace user_record;
  const std::size_t name_size = std::min(user.name.size(), name_field.size);
  std::memcpy(record.data() + name_field.offset, user.name.data(), name_size);
  if (name_size < name_field.size) record[name_field.offset + name_size] = 0;
  put_integer(record, level_field, user.level);
  put_integer(record, counter_a_field, user.counters.a);
  put_integer(record, counter_b_field, user.counters.b);
  put_integer(record, counter_c_field, user.counters.c);
  put_integer(record, counter_d_field, user.counters.d);
}

}  // namespace cst

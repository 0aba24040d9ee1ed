#pragma once
// A user record of the board's user file: its size, where its name field, security level
// and four counters lie (the layout), and how they are read from a record and put into
// it. Integers are little-endian two's complement. Every other byte belongs to the board;
// the ranking never reads or changes it. The board tools and the tests build records
// from this too.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace cst {

// Bytes of a record, counted from 0.
struct RecordField {
  std::size_t offset;
  std::size_t size;
};

// The size of a user record and where the fields that the ranking takes lie in it. The
// name field holds text; the level and the counters hold integers of 1 to 4 bytes.
struct UserLayout {
  std::size_t record_size;
  RecordField name;
  RecordField level;
  RecordField counter_a;
  RecordField counter_b;
  RecordField counter_c;
  RecordField counter_d;
};

// The board's 256-byte records. counter_c lies before counter_b: the letters follow
// the weights, not the record.
inline constexpr UserLayout board_user_layout{
    .record_size = 256,
    .name = {0, 31},
    .level = {133, 2},
    .counter_a = {135, 2},
    .counter_b = {169, 4},
    .counter_c = {165, 4},
    .counter_d = {181, 4},
};

// Whether every field lies inside the record, and every integer field holds 1 to 4 bytes.
constexpr bool fields_fit(const UserLayout& layout) {
  const auto inside = [&layout](RecordField field) {
    return field.size > 0 && field.offset + field.size <= layout.record_size;
  };
  const RecordField integers[] = {layout.level, layout.counter_a, layout.counter_b, layout.counter_c,
                                  layout.counter_d};
  return inside(layout.name) && std::ranges::all_of(integers, [&](RecordField field) {
           return inside(field) && field.size <= 4;
         });
}
static_assert(fields_fit(board_user_layout));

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

// The field of `record` as a signed little-endian integer of its size (1 to 4 bytes).
// Each size has a case of its own, which the compiler makes one load: every record's
// fields are read.
inline std::int32_t integer_at(std::span<const std::uint8_t> record, RecordField field) {
  const std::uint8_t* bytes = record.data() + field.offset;
  const auto byte = [bytes](std::size_t i, int shift) { return std::uint32_t{bytes[i]} << shift; };
  switch (field.size) {
    case 1: return static_cast<std::int8_t>(byte(0, 0));
    case 2: return static_cast<std::int16_t>(byte(0, 0) | byte(1, 8));
    case 3: return static_cast<std::int32_t>(byte(0, 8) | byte(1, 16) | byte(2, 24)) >> 8;
    default: return static_cast<std::int32_t>(byte(0, 0) | byte(1, 8) | byte(2, 16) | byte(3, 24));
  }
}

// The low bytes of `value`, as many as the field holds, little-endian.
inline void put_integer(std::span<std::uint8_t> record, RecordField field, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  for (std::size_t i = 0; i < field.size; ++i) {
    record[field.offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

// The fields of a record laid out as `layout`; nothing when its name field holds no NUL,
// so that it has no name. The name lies in the record.
inline std::optional<UserFields> user_fields(const UserLayout& layout, std::span<const std::uint8_t> record) {
  const auto* field = reinterpret_cast<const char*>(record.data() + layout.name.offset);
  const auto* end = static_cast<const char*>(std::memchr(field, '\0', layout.name.size));
  if (!end) return std::nullopt;
  return UserFields{
      .name = std::string_view(field, static_cast<std::size_t>(end - field)),
      .level = static_cast<std::int16_t>(integer_at(record, layout.level)),
      .counters = {integer_at(record, layout.counter_a), integer_at(record, layout.counter_b),
                   integer_at(record, layout.counter_c), integer_at(record, layout.counter_d)}};
}

// Puts the fields into a record laid out as `layout`; the rest of the record, the name
// field's bytes after the name's NUL among them, stays as it is.
inline void put_user_fields(const UserLayout& layout, std::span<std::uint8_t> record, const UserFields& user) {
  const std::size_t name_size = std::min(user.name.size(), layout.name.size);
  std::memcpy(record.data() + layout.name.offset, user.name.data(), name_size);
  if (name_size < layout.name.size) record[layout.name.offset + name_size] = 0;
  put_integer(record, layout.level, user.level);
  put_integer(record, layout.counter_a, user.counters.a);
  put_integer(record, layout.counter_b, user.counters.b);
  put_integer(record, layout.counter_c, user.counters.c);
  put_integer(record, layout.counter_d, user.counters.d);
}

}  // namespace cst

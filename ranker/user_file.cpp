/*
 * Works on one buffered record: read() fills the buffer and decodes it, and the level calls
 * compare with that copy, reading again only when another record is asked for.
 */
#include "ranker/user_file.h"

#include <span>

#include "common/text/number.h"

namespace cst {

UserFile::UserFile(std::string_view dos_name, const UserLayout& layout)
    : layout_(layout), file_(dos_name, layout.record_size), record_(layout.record_size) {}

std::optional<UserFields> UserFile::read(std::uint64_t n) {
  file_.read_record(n, record_);
  record_number_ = n;
  return user_fields(layout_, record_);
}

std::optional<std::int16_t> UserFile::changed_level(std::uint64_t n, double level,
                                                    const std::string& place) {
  // The range check comes first, so a level that does not fit fails before any read or write.
  const std::int16_t stored = fit_16_bit(level, place);
  if (n != record_number_) read(n);
  if (integer_at(record_, layout_.level) == stored) return std::nullopt;
  return stored;
}

bool UserFile::level_changes(std::uint64_t n, double level, const std::string& place) {
  return changed_level(n, level, place).has_value();
}

bool UserFile::store_level(std::uint64_t n, double level, const std::string& place) {
  const std::optional<std::int16_t> stored = changed_level(n, level, place);
  if (!stored) return false;
  const RecordField field = layout_.level;
  // The buffer is updated too, so storing the same level again writes nothing.
  put_integer(record_, field, *stored);
  // Records count from 1: with 256-byte records, record 2's level at offset 133 goes to byte 389.
  file_.write_at((n - 1) * layout_.record_size + field.offset,
                 std::span<const std::uint8_t>(record_.data() + field.offset, field.size));
  return true;
}

UserFile open_user_file(const Config& config) {
  return UserFile(config.users_dir + user_file_name, config.user_layout);
}

}  // namespace cst

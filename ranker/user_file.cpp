#include "ranker/user_file.h"

#include <span>

#include "common/number.h"

namespace cst {

UserFile::UserFile(std::string_view users_dir)
    : file_(std::string(users_dir) + user_file_name), record_count_(file_.length() / record_size) {}

std::optional<UserFields> UserFile::read(std::uint64_t n) {
  file_.read_record(n, record_);
  return user_fields(record_);
}

void UserFile::store_level(std::uint64_t n, double level, const std::string& place) {
  const RecordField field = user_record::level_field;
  Record bytes{};
  put_integer(bytes, field, fit_16_bit(level, place));
  file_.write_at((n - 1) * record_size + field.offset,
                 std::span<const std::uint8_t>(bytes.data() + field.offset, field.size));
}

}  // namespace cst

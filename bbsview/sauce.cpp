/*
 * Builds the fixed-size SAUCE record by appending its fields in order, so the order of the calls
 * is the layout. Characters are cut or padded with blanks to their width, and numbers take a set
 * count of bytes. The art renderer shares art_byte, so its text and the title replace control
 * bytes alike.
 */
#include "bbsview/sauce.h"

#include <array>

#include "common/system/local_time.h"
#include "console/cp437.h"

namespace cst {

namespace {

constexpr std::string_view id_and_version = "SAUCE00";
constexpr std::size_t title_width = 35;
constexpr std::size_t author_width = 20;
constexpr std::size_t group_width = 20;
constexpr std::size_t date_width = 8;
constexpr std::uint64_t character_data = 1;
constexpr std::uint64_t ansi_file = 1;
constexpr std::uint64_t columns = 80;
// TInfo3, TInfo4, the comment count and the flags stay 0; the font name is empty.
constexpr std::size_t unused_numbers = 2 + 2 + 1 + 1;
constexpr std::size_t font_name_width = 22;

// A character field: the text cut or filled with blanks to `width`.
void append_characters(std::string& record, std::string_view text, std::size_t width) {
  for (std::size_t at = 0; at < width; ++at) record += art_byte(at < text.size() ? text[at] : ' ');
}

// An unsigned number of `bytes` bytes, least significant first.
void append_number(std::string& record, std::uint64_t value, std::size_t bytes) {
  // A value too large for its field becomes 0 rather than being cut: 70000 lines in two bytes
  // would otherwise read as 4464. The size test comes first because shifting by the full 64 bits
  // is undefined.
  if (bytes < sizeof value && value >> (8 * bytes) != 0) value = 0;
  for (std::size_t at = 0; at < bytes; ++at) record += static_cast<char>((value >> (8 * at)) & 0xFF);
}

}  // namespace

char art_byte(char c) {
  // Where char is signed, 0xB3 would be negative and pass for a control byte without this cast.
  const auto code = static_cast<std::uint8_t>(c);
  return (code < 32 || code == 127) ? cp437_ascii(code) : c;
}

std::string sauce_record(const SauceFields& fields) {
  std::string record(id_and_version);
  append_characters(record, fields.title, title_width);
  append_characters(record, {}, author_width);
  append_characters(record, {}, group_width);
  append_characters(record, fields.date, date_width);
  append_number(record, fields.file_size, 4);
  append_number(record, character_data, 1);
  append_number(record, ansi_file, 1);
  append_number(record, columns, 2);
  append_number(record, fields.lines, 2);
  // The widths must add up to 128: 90 up to the date, 10 for the numbers and these 28.
  record.append(unused_numbers + font_name_width, '\0');
  return record;
}

std::string sauce_date(std::time_t moment) {
  const std::tm local = local_calendar_time(moment);
  // Eight digits and the NUL that strftime adds.
  std::array<char, date_width + 1> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d", &local);
  return text.data();
}

}  // namespace cst

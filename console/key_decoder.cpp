#include "console/key_decoder.h"

#include <charconv>
#include <cstdint>

#include "console/cp437.h"

namespace cst {

namespace {

constexpr char escape = '\x1b';
constexpr unsigned char delete_code = 127;
constexpr char backspace = '\b';

// What one key's bytes at the start of the input give.
struct Step {
  std::size_t length = 0;  // bytes used; 0 while the sequence is unfinished
  std::optional<std::string> key;
};

constexpr Step unfinished{};

Step swallowed(std::size_t length) { return {length, std::nullopt}; }

Step extended(std::size_t length, int scan_code) {
  return {length, std::string{'\0', static_cast<char>(scan_code)}};
}

// Final letters of ESC [ and ESC O sequences and their DOS scan codes.
struct LetterKey {
  char letter;
  int scan_code;
};
constexpr LetterKey letter_keys[] = {
    {'A', 72}, {'B', 80}, {'C', 77}, {'D', 75}, {'H', 71}, {'F', 79},  // arrows, Home, End
    {'P', 59}, {'Q', 60}, {'R', 61}, {'S', 62},                        // F1-F4
};

// Numbers of the ESC [ <number> ~ sequences and their DOS scan codes.
struct NumberKey {
  int number;
  int scan_code;
};
constexpr NumberKey tilde_keys[] = {
    {1, 71},  {2, 82},  {3, 83},  {4, 79},  {5, 73},  {6, 81},  {7, 71},   {8, 79},    // Home-End
    {11, 59}, {12, 60}, {13, 61}, {14, 62}, {15, 63},                                  // F1-F5
    {17, 64}, {18, 65}, {19, 66}, {20, 67}, {21, 68}, {23, 133}, {24, 134},          // F6-F12
};

// The Linux console sends F1-F5 as ESC [ [ A to ESC [ [ E.
constexpr int linux_f1_scan_code = 59;

Step letter_key(std::size_t length, char letter) {
  for (const auto& key : letter_keys)
    if (key.letter == letter) return extended(length, key.scan_code);
  return swallowed(length);
}

Step tilde_key(std::size_t length, std::string_view parameters) {
  int number = 0;
  std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
  for (const auto& key : tilde_keys)
    if (key.number == number) return extended(length, key.scan_code);
  return swallowed(length);
}

bool in_range(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// ESC [ or ESC O, parameter bytes, intermediate bytes, one final byte. A byte that
// cannot continue the sequence ends it: what came before is dropped, the byte is read
// on its own.
Step control_sequence(std::string_view bytes) {
  std::size_t at = 2;
  while (at < bytes.size() && in_range(bytes[at], 0x30, 0x3F)) ++at;
  std::size_t parameters_end = at;
  while (at < bytes.size() && in_range(bytes[at], 0x20, 0x2F)) ++at;
  if (at == bytes.size()) return unfinished;
  char final = bytes[at];
  if (!in_range(final, 0x40, 0x7E)) return swallowed(at);
  if (final == '~' && bytes[1] == '[') return tilde_key(at + 1, bytes.substr(2, parameters_end - 2));
  return letter_key(at + 1, final);
}

Step linux_function_key(std::string_view bytes) {
  if (bytes.size() < 4) return unfinished;
  if (!in_range(bytes[3], 'A', 'E')) return swallowed(4);
  return extended(4, linux_f1_scan_code + (bytes[3] - 'A'));
}

Step escape_sequence(std::string_view bytes) {
  if (bytes.size() < 2) return unfinished;
  if (bytes[1] == escape) return {1, std::string(1, escape)};
  if (bytes[1] == '[' && bytes.size() > 2 && bytes[2] == '[') return linux_function_key(bytes);
  if (bytes[1] == '[' || bytes[1] == 'O') return control_sequence(bytes);
  return swallowed(2);  // Alt with a key: no DOS key
}

// A UTF-8 character becomes its code page 437 byte; broken or unknown ones are dropped.
Step utf8_character(std::string_view bytes) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = in_range(lead, 0xC2, 0xDF) ? 2 : in_range(lead, 0xE0, 0xEF) ? 3
                       : in_range(lead, 0xF0, 0xF4) ? 4 : 0;
  if (length == 0) return swallowed(1);
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    if (at == bytes.size()) return unfinished;
    auto next = static_cast<unsigned char>(bytes[at]);
    if ((next & 0xC0) != 0x80) return swallowed(at);
    code_point = (code_point << 6) | (next & 0x3F);
  }
  auto code = cp437_code(code_point);
  if (!code) return swallowed(length);
  return {length, std::string(1, static_cast<char>(*code))};
}

Step decode(std::string_view bytes) {
  auto first = static_cast<unsigned char>(bytes[0]);
  if (first == escape) return escape_sequence(bytes);
  if (first == delete_code) return {1, std::string(1, backspace)};
  if (first < 0x80) return {1, std::string(1, bytes[0])};
  return utf8_character(bytes);
}

}  // namespace

std::optional<std::string> KeyDecoder::next_key() {
  while (!buffer_.empty()) {
    Step step = decode(buffer_);
    if (step.length == 0) return std::nullopt;
    buffer_.erase(0, step.length);
    if (step.key) return step.key;
  }
  return std::nullopt;
}

std::optional<std::string> KeyDecoder::time_out() {
  bool lone_escape = buffer_ == std::string_view(&escape, 1);
  buffer_.clear();
  if (lone_escape) return std::string(1, escape);
  return std::nullopt;
}

}  // namespace cst

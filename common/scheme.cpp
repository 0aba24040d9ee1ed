/*
 * Reads and writes the colour scheme file, one line per slot in slot order, and turns an entry
 * into a colour code or a number. Both readers share read_entries(); they differ in whether a file
 * that is not there is a failure or nullopt.
 */
#include "common/scheme.h"

#include <utility>

#include "common/line_reader.h"
#include "common/number.h"
#include "common/text_file_writer.h"

namespace cst {

namespace {

// Only these exact texts are colour numbers; every other entry stands for itself.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> colour_codes = {{
    {"1", "@X01"},  {"2", "@X02"},  {"3", "@X03"},  {"4", "@X04"},  {"5", "@X05"},
    {"6", "@X06"},  {"7", "@X07"},  {"8", "@X08"},  {"9", "@X09"},  {"10", "@X0A"},
    {"11", "@X0B"}, {"12", "@X0C"}, {"13", "@X0D"}, {"14", "@X0E"}, {"15", "@X0F"},
}};

BySlot<std::string> read_entries(LineReader& file) {
  BySlot<std::string> entries;
  for (std::string& entry : entries.values) file.read_line(entry);
  return entries;
}

}  // namespace

BySlot<std::string> read_scheme() {
  LineReader file(scheme_file_name);
  return read_entries(file);
}

std::optional<BySlot<std::string>> read_scheme_if_present() {
  LineReader file;
  if (!file.open_if_present(scheme_file_name)) return std::nullopt;
  return read_entries(file);
}

std::string colour_code(std::string_view entry) {
  for (const auto& [text, code] : colour_codes) {
    // The whole text must match: "10" gives "@X0A", while "010" comes back unchanged.
    if (entry == text) return std::string(code);
  }
  return std::string(entry);
}

float colour_value(std::string_view entry) { return single_precision(number_value(entry)); }

void write_scheme(const BySlot<float>& values) {
  TextFileWriter file(scheme_file_name);
  for (const float value : values.values) file.write_line(bare_single_decimal_form(value));
  // Reached only when every line has been written; an exception in the loop skips the commit.
  file.commit();
}

}  // namespace cst

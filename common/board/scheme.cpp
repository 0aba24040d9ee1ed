/*
 * Reads and writes COLORCST.DAT by slot: every reader runs the same loop over the first slot_count
 * lines, and entries stay text until colour_value converts them.
 */
#include "common/board/scheme.h"

#include <algorithm>
#include <string>

#include "common/text/line_reader.h"
#include "common/text/number.h"
#include "common/text/text_file_writer.h"

namespace cst {

namespace {

// Lines are appended one at a time, so after a failure lines.size() tells how many were read.
void read_lines(LineReader& file, std::vector<std::string>& lines) {
  lines.clear();
  while (lines.size() < static_cast<std::size_t>(slot_count)) lines.push_back(file.read_line());
}

BySlot<std::string> read_entries(LineReader& file) {
  std::vector<std::string> lines;
  read_lines(file, lines);
  BySlot<std::string> entries;
  // Fits the array exactly, since read_lines returns normally only with slot_count lines.
  std::ranges::move(lines, entries.values.begin());
  return entries;
}

}  // namespace

BySlot<std::string> read_scheme() {
  LineReader file(scheme_file_name);
  return read_entries(file);
}

void read_scheme_lines(std::vector<std::string>& lines) {
  LineReader file(scheme_file_name);
  read_lines(file, lines);
}

std::optional<BySlot<std::string>> read_scheme_if_present() {
  LineReader file;
  if (!file.open_if_present(scheme_file_name)) return std::nullopt;
  return read_entries(file);
}

float colour_value(std::string_view entry) { return single_precision(number_value(entry)); }

void write_scheme(const BySlot<float>& values) {
  TextFileWriter file(scheme_file_name);
  for (const float value : values.values) file.write_line(bare_single_decimal_form(value));
  // The lines go to a temporary file until here, so a failed write leaves the old scheme in place.
  file.commit();
}

}  // namespace cst

#pragma once
// What the standard messages of errno values and of Windows error codes share.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "common/system/failure.h"

namespace cst {

template <typename Code>
struct CodeMessage {
  Code code;
  std::string_view message;
};

// The message of `code` in `table`; "Device I/O error" for a code it does not list.
template <typename Code, std::size_t size>
std::string_view message_in(const CodeMessage<Code> (&table)[size], Code code) {
  for (const auto& entry : table) {
    if (entry.code == code) return entry.message;
  }
  return message::device_io_error;
}

// Whether `directory` is one; the empty path is the current directory.
bool directory_exists(const std::filesystem::path& directory);

}  // namespace cst

#pragma once
// The DEL command: removes one file, named the DOS way (no wildcards).

#include <string>

namespace cst {

// Fails with "File not found" when there is no such file; never removes a directory.
void delete_file(const std::string& dos_name);

}  // namespace cst

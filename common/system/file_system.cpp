/*
 * Keeps the one pointer that file_system() follows. A ScopedFileSystem saves and replaces it, so
 * nested ones have to end in reverse order.
 */
#include "common/system/file_system.h"

#include "common/system/system_file_system.h"

namespace cst {

namespace {

SystemFileSystem native;
FileSystem* current = &native;

}  // namespace

const char* directory_name(const std::string& directory) { return directory.empty() ? "." : directory.c_str(); }

FileSystem& file_system() { return *current; }

ScopedFileSystem::ScopedFileSystem(FileSystem& replacement) : previous_(current) { current = &replacement; }

ScopedFileSystem::~ScopedFileSystem() { current = previous_; }

}  // namespace cst

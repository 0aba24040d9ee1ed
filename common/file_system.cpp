#include "common/file_system.h"

#include "common/posix_file_system.h"

namespace cst {

namespace {

PosixFileSystem posix;
FileSystem* current = &posix;

}  // namespace

FileSystem& file_system() { return *current; }

ScopedFileSystem::ScopedFileSystem(FileSystem& replacement) : previous_(current) { current = &replacement; }

ScopedFileSystem::~ScopedFileSystem() { current = previous_; }

}  // namespace cst

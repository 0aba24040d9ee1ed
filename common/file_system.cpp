#include "common/file_system.h"

#ifdef _WIN32
#include "common/windows_file_system.h"
#else
#include "common/posix_file_system.h"
#endif

namespace cst {

namespace {

#ifdef _WIN32
WindowsFileSystem native;
#else
PosixFileSystem native;
#endif
FileSystem* current = &native;

}  // namespace

FileSystem& file_system() { return *current; }

ScopedFileSystem::ScopedFileSystem(FileSystem& replacement) : previous_(current) { current = &replacement; }

ScopedFileSystem::~ScopedFileSystem() { current = previous_; }

}  // namespace cst

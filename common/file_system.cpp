/*
 * Hands out the file system in use: the native one, unless a ScopedFileSystem has put another in
 * its place for its own lifetime.
 */
#include "common/file_system.h"

#include "common/system_file_system.h"

namespace cst {

namespace {

SystemFileSystem native;
FileSystem* current = &native;

}  // namespace

FileSystem& file_system() { return *current; }

ScopedFileSystem::ScopedFileSystem(FileSystem& replacement) : previous_(current) { current = &replacement; }

ScopedFileSystem::~ScopedFileSystem() { current = previous_; }

}  // namespace cst

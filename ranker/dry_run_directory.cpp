/*
 * Makes the directory with mkdtemp and removes it with its contents on destruction.
 */
#include "ranker/dry_run_directory.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "common/failure.h"

namespace cst {

namespace fs = std::filesystem;

PrivateDirectory::PrivateDirectory() {
  const char* tmpdir = std::getenv("TMPDIR");
  // Unset and empty TMPDIR both mean /tmp. An absolute base keeps path_ valid after a change of
  // working directory.
  const fs::path base = fs::absolute(tmpdir && *tmpdir ? tmpdir : "/tmp");
  std::string name = (base / "morcst-dry-run.XXXXXX").string();
  // The X's are replaced inside name itself.
  if (::mkdtemp(name.data()) == nullptr) {
    fail_with_errno(errno, name, "making a directory for the dry run in " + base.string());
  }
  path_ = name;
}

PrivateDirectory::~PrivateDirectory() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace cst

#pragma once
// For the ranker's tests: a fresh board directory that is the current directory while
// the test runs; the user records and text files to put in it come from testing/.

#include <filesystem>

#include "testing/file_test_support.h"
#include "testing/user_files.h"

namespace cst::test {

// A fresh directory that is the current one while the test runs.
class BoardDirectory {
 public:
  const std::filesystem::path& path() const { return directory_.path(); }

 private:
  TempDir directory_;
  InDirectory inside_{directory_.path()};
};

}  // namespace cst::test

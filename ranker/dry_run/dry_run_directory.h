#pragma once
// The dry run's own directory for RANK.DAT and RANK2.DAT, away from the board.

#include <filesystem>

#include "common/system/signal_exit.h"

namespace cst {

class PrivateDirectory {
 public:
  // A new directory in the system's temporary directory (TMPDIR, else /tmp; on Windows
  // TMP or TEMP) that only this user may enter. A signal removes it with the files in it.
  PrivateDirectory();
  // Removes the directory with everything in it.
  ~PrivateDirectory();
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  RemovedOnSignal removed_on_signal_;
};

}  // namespace cst

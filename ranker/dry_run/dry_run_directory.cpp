/*
 * Makes a uniquely named directory under the system's temporary one and removes it when its owner
 * goes. The constructor tries random names until one is new, then hands the path to the signal
 * cleanup.
 */
#include "ranker/dry_run/dry_run_directory.h"

#include <random>
#include <string>
#include <system_error>

#include "common/system/failure.h"

namespace cst {

namespace fs = std::filesystem;

namespace {

// Six letters or digits, as a temporary name takes them.
std::string random_suffix(std::mt19937_64& pick) {
  constexpr std::string_view characters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix(6, ' ');
  // The remainder picks one of 62 characters: 64 % 62 is 2, so 'c'.
  for (char& character : suffix) character = characters[pick() % characters.size()];
  return suffix;
}

fs::path new_directory() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  const std::string place = "making a directory for the dry run in " + base.string();
  if (error) fail_with_errno(error.value(), base, place);
  std::mt19937_64 pick(std::random_device{}());
  // A name that is taken already is no failure: the next one is tried.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = base / ("morcst-dry-run." + random_suffix(pick));
    // An existing directory gives false without an error, so only one made here is returned.
    if (fs::create_directory(candidate, error)) {
      fs::permissions(candidate, fs::perms::owner_all, error);
      return candidate;
    }
    if (error) fail_with_errno(error.value(), candidate, place);
  }
  fail(message::path_file_access_error, place);
}

}  // namespace

// path_ is declared first, so it is set before removed_on_signal_ takes it.
PrivateDirectory::PrivateDirectory()
    : path_(new_directory()), removed_on_signal_(path_, RemovedOnSignal::Kind::directory) {}

PrivateDirectory::~PrivateDirectory() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace cst

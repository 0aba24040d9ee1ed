#include "ranker/preflight.h"

#include <cerrno>
#include <filesystem>

#include "common/system/file_system.h"
#include "common/system/link_rule.h"
#include "common/system/utf8_path.h"
#include "common/text/dos_path.h"
#include "common/text/text_file_writer.h"
#include "ranker/commands.h"

namespace cst {

namespace {

namespace fs = std::filesystem;

std::string place_for(const RunNeed& need) { return "writing " + need.name; }

// The file that a writer of the need's name writes: the one its symbolic links lead to.
fs::path written_path(const RunNeed& need) {
  const std::string place = place_for(need);
  return path_without_links(host_path(need.name, place), place);
}

[[noreturn]] void fail_for(const RunNeed& need, const fs::path& path, int error) {
  fail_with_errno(error, path.native(), place_for(need));
}

// A new file needs a directory that this user may write.
void judge_new_file(const RunNeed& need, const fs::path& path) {
  const fs::path directory = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (file_system().check_writable(utf8_of(directory).c_str()) != 0) fail_for(need, path, errno);
}

// Only a regular file is replaced. One that may be written is replaced through a new
// file or, where its directory takes none, rewritten in place.
void judge_replaced_file(const RunNeed& need, const fs::path& path) {
  const std::string name = utf8_of(path);
  FileStatus status;
  if (file_system().status(name.c_str(), status) != 0) {
    if (errno != ENOENT) fail_for(need, path, errno);
    judge_new_file(need, path);
    return;
  }
  if (status.type != FileType::regular) fail_for(need, path, EISDIR);
  if (file_system().check_writable(name.c_str()) != 0) fail_for(need, path, errno);
}

}  // namespace

std::vector<RunNeed> run_needs(const RunFiles& files) {
  return {{RunNeed::replace_file, files.rank},
          {RunNeed::replace_file, files.screen},
          {RunNeed::new_file, files.sorted_rank},
          {RunNeed::start_interpreter, sort_command}};
}

void check_run_can_finish(const RunFiles& files) {
  for (const RunNeed& need : run_needs(files)) {
    switch (need.kind) {
      case RunNeed::replace_file: {
        const TextFileWriter never_committed(need.name);
        break;
      }
      case RunNeed::new_file:
        check_new_file_allowed(need.name);
        break;
      case RunNeed::start_interpreter:
        check_interpreter(need.name);
        break;
    }
  }
}

void foresee_run_failures(const RunFiles& files, const ForeseenFailure& found) {
  for (const RunNeed& need : run_needs(files)) {
    try {
      switch (need.kind) {
        case RunNeed::replace_file:
          judge_replaced_file(need, written_path(need));
          break;
        case RunNeed::new_file:
          judge_new_file(need, written_path(need));
          break;
        case RunNeed::start_interpreter:
          check_interpreter(need.name);
          break;
      }
    } catch (const Failure& failure) {
      found(need, failure);
    }
  }
}

}  // namespace cst

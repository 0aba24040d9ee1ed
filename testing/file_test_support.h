#pragma once
// What the tests share: a fresh directory under the system's temporary
// directory, files as bytes, lines joined with CR LF, running inside a directory,
// environment variables, and running as a user who is not root.

#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// Skips a test of what only POSIX systems have (umask, FIFOs, symbolic links, tmpfs,
// other users) on Windows, where it is reported as skipped; elsewhere it does nothing.
#ifdef _WIN32
#define CST_POSIX_ONLY() GTEST_SKIP() << "POSIX only"
#else
#define CST_POSIX_ONLY() static_cast<void>(0)
#endif

// Skips a test of the search for a DOS name in other case, and of its remembered
// result, on Windows: there the file system ignores case itself and names are taken as
// written.
#ifdef _WIN32
#define CST_CASE_SENSITIVE_FS_ONLY() GTEST_SKIP() << "only where the file system heeds case"
#else
#define CST_CASE_SENSITIVE_FS_ONLY() static_cast<void>(0)
#endif

namespace cst::test {

// Whether the tests run under wine, which reports a name too long for the file system
// as not found, where Windows and Linux call it a bad name.
inline bool running_under_wine() {
#ifdef _WIN32
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}

// Whether the tests run under qemu-user (the cross builds for other Linux processors).
// It turns posix_spawn's vfork into a fork, so that a program that cannot be started is
// seen only by its exit code 127, and its own memory is counted with the program's.
inline bool running_under_qemu_user() {
#ifdef CST_UNDER_QEMU_USER
  return true;
#else
  return false;
#endif
}

// A fresh directory that only its owner may use, removed with its contents.
class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    std::mt19937 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const auto candidate = base / ("cst-common-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("no fresh temporary directory");
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The current directory is `directory` for the lifetime of this object.
class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& directory)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~InDirectory() { std::filesystem::current_path(previous_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The file's bytes. A file that is not there fails the test, so that a file never
// written cannot pass for an empty one; a test of a file that must be gone asks
// std::filesystem::exists.
inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines, each followed by CR LF, as the board's text files hold them.
inline std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The names in `directory`, sorted: hidden and temporary files show here too.
inline std::vector<std::string> listing(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Sets the environment variable `name` to `value`, or removes it for std::nullopt.
inline void set_environment(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
  ::_putenv_s(name.c_str(), value ? value->c_str() : "");  // an empty value removes it
#else
  value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
#endif
}

// The environment variable `name` is `value` (or not set, for std::nullopt) for the
// lifetime of this object, and then as it was before. The local time zone follows TZ.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    set(value);
  }
  ~ScopedEnvironment() { set(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void set(const std::optional<std::string>& value) {
    set_environment(name_, value);
    if (name_ == "TZ") ::tzset();
  }

  std::string name_;
  std::optional<std::string> old_;
};

// A fresh directory that a death test shares with the process it ends. Where the death
// test runs the test again in a new process up to the death (Windows), that process
// finds the directory's name in the environment and takes the same one; elsewhere it is
// a fork that shares it anyway.
class DeathTestDir {
 public:
  DeathTestDir() {
    if (const char* handed_on = std::getenv(variable)) {
      path_ = handed_on;
    } else {
      made_.emplace();
      path_ = made_->path();
      handing_on_.emplace(variable, path_.string());
    }
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  static constexpr const char* variable = "CST_DEATH_TEST_DIR";
  std::optional<TempDir> made_;
  std::filesystem::path path_;
  std::optional<ScopedEnvironment> handing_on_;
};

#ifndef _WIN32
// The user and group "nobody".
inline constexpr uid_t nobody = 65534;

// Why a test cannot work as nobody here, or "" when it can: that takes root, and a
// temporary directory (TMPDIR) that every user may enter, where the test's files lie.
inline std::string why_nobody_cannot_work_here() {
  if (::geteuid() != 0) return "working as another user takes root";
  const auto temporary = std::filesystem::canonical(std::filesystem::temp_directory_path());
  for (std::filesystem::path folder = temporary;; folder = folder.parent_path()) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
      return "another user cannot enter " + folder.string() + ", and so not the temporary directory " +
             temporary.string() + " (set TMPDIR to one that everyone may enter, such as /tmp)";
    }
    if (folder == folder.parent_path()) return "";
  }
}

// Runs `work` in a child process as the user and group nobody, without other groups,
// when the tests run as root (as themselves otherwise), and gives what it returns or
// the text of the exception it threw.
inline std::string as_nobody(const std::function<std::string()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(channel[0]);
    std::string result;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
                             ::setresuid(nobody, nobody, nobody) != 0)) {
      result = "cannot become nobody";
    } else {
      try {
        result = work();
      } catch (const std::exception& error) {
        result = error.what();
      }
    }
    if (::write(channel[1], result.data(), result.size()) < 0) ::_exit(1);
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  ::waitpid(child, nullptr, 0);
  return result;
}
#endif

}  // namespace cst::test

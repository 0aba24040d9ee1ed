#pragma once
// Ending a program on SIGINT, SIGTERM or SIGHUP without leaving its files behind: the
// text file writer keeps the name of the temporary file it is filling here, a run keeps
// its working files, and the handler ends the child process the program waits for and
// removes those files before the program ends as the signal would end it.

#ifndef _WIN32
#include <signal.h>
#endif

#include <cstdint>
#include <filesystem>
#include <thread>
#include <utility>

namespace cst {

// The file that a signal is to remove, until forget_temporary_file(). One file at a
// time: a later name takes the place of an earlier one. A name too long to keep is not
// kept (the next ranking run removes what is left).
void keep_temporary_file(const std::filesystem::path& path);
void forget_temporary_file();

// While it lives, a signal removes `path` as well: a file, or a directory with every file
// in it. For a run's working files, which outlive the writer that made them. A few at a
// time; a name too long, or one more, is not kept.
class RemovedOnSignal {
 public:
  enum class Kind { file, directory };
  explicit RemovedOnSignal(const std::filesystem::path& path, Kind kind = Kind::file);
  ~RemovedOnSignal();
  RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}
  RemovedOnSignal& operator=(RemovedOnSignal&&) = delete;

 private:
  int slot_ = -1;  // none
};

// The child process that the program is waiting for (its process id), until
// forget_child_process(). A signal ends it before the files are removed and waits for it,
// so that it adds no file after the removals: on Linux it gets the same signal; on
// Windows it has had the same console event. A thread that forgets the child while a
// signal is being handled on another thread (Windows) waits there for the end, instead
// of going on with what the child did.
void keep_child_process(std::int64_t id);
void forget_child_process();

#ifndef _WIN32
// Holds back SIGINT, SIGTERM and SIGHUP while it lives, so that a child can be started
// and kept before a signal is handled; the child starts with `mask_before()`, the
// signal mask as it was.
class LeavingSignalsHeld {
 public:
  LeavingSignalsHeld();
  ~LeavingSignalsHeld();
  LeavingSignalsHeld(const LeavingSignalsHeld&) = delete;
  LeavingSignalsHeld& operator=(const LeavingSignalsHeld&) = delete;
  const sigset_t& mask_before() const { return before_; }

 private:
  sigset_t before_;
};
#endif

// Starts `work` on a thread that never takes SIGINT, SIGTERM or SIGHUP, so that they come
// to the thread that holds them back while it makes and keeps a file.
template <typename Work>
std::thread thread_without_leaving_signals(Work&& work) {
#ifndef _WIN32
  const LeavingSignalsHeld held;  // the new thread starts with this thread's mask
#endif
  return std::thread(std::forward<Work>(work));
}

// Ends the kept child and removes the kept files. Async-signal-safe, for signal handlers.
void tidy_up_on_signal(int number) noexcept;

// The handler of a program without a terminal to restore: tidies up and ends the
// program with the signal's status.
void leave_on_signal(int number);

// Installs `handler` for SIGINT, SIGTERM and SIGHUP, except where a signal is ignored
// (a program started by nohup keeps running when its terminal hangs up). On Windows it
// is called for Ctrl-C (SIGINT), Ctrl-Break (SIGBREAK) and a closed console (SIGTERM).
void handle_leaving_signals(void (*handler)(int));

}  // namespace cst

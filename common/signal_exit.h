#pragma once
// Ending a program on SIGINT, SIGTERM or SIGHUP without leaving the text file writer's
// temporary file behind: the writer keeps the name of the file it is filling here, and
// the handler removes that file before the program ends as the signal would end it.

#include <filesystem>

namespace cst {

// The file that a signal is to remove, until forget_temporary_file(). One file at a
// time: a later name takes the place of an earlier one. A name too long to keep is not
// kept (the next ranking run removes what is left).
void keep_temporary_file(const std::filesystem::path& path);
void forget_temporary_file();

// Removes the kept file. Async-signal-safe, for signal handlers.
void remove_temporary_file() noexcept;

// The handler of a program without a terminal to restore: removes the kept file and
// ends the program with the signal's status.
void leave_on_signal(int number);

// Installs `handler` for SIGINT, SIGTERM and SIGHUP, except where a signal is ignored
// (a program started by nohup keeps running when its terminal hangs up). On Windows it
// is called for Ctrl-C (SIGINT), Ctrl-Break (SIGBREAK) and a closed console (SIGTERM).
void handle_leaving_signals(void (*handler)(int));

}  // namespace cst

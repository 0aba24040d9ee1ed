#pragma once
// Descriptors for the tests of what reads keys and asks for a terminal, on either
// system: the two ends of a pipe and the null device open for writing, closed at the end.

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <stdexcept>

namespace cst::test {

class TestDescriptors {
 public:
  TestDescriptors() {
    int ends[2];
#ifdef _WIN32
    if (_pipe(ends, 256, _O_BINARY) != 0) throw std::runtime_error("pipe failed");
    null_device = open("NUL", O_WRONLY);
#else
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    null_device = open("/dev/null", O_WRONLY);
#endif
    pipe_read = ends[0];
    pipe_write = ends[1];
  }
  ~TestDescriptors() {
    for (const int fd : {pipe_read, pipe_write, null_device})
      if (fd >= 0) close(fd);
  }
  TestDescriptors(const TestDescriptors&) = delete;
  TestDescriptors& operator=(const TestDescriptors&) = delete;

  // Closes the pipe's writing end: its reader then meets the end of the input.
  void end_pipe() {
    close(pipe_write);
    pipe_write = -1;
  }

  int pipe_read = -1;
  int pipe_write = -1;
  int null_device = -1;
};

}  // namespace cst::test

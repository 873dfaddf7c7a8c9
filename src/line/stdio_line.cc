#include "line/stdio_line.h"

#include "line/fd_io.h"

namespace fm {

StdioLine::StdioLine(int in_fd, int out_fd)
    : in_fd_(in_fd), out_fd_(out_fd), out_socket_(IsSocket(out_fd)) {
  raw_.Enter(in_fd_);
}

bool StdioLine::Send(std::string_view bytes) {
  return WriteAll(out_fd_, bytes, out_socket_, stall_limit_ms());
}

int StdioLine::Unsent() {
  return UnsentBytes(out_fd_);
}

Receive StdioLine::Wait(std::string* bytes, int timeout_ms) {
  return ReadSome(in_fd_, bytes, timeout_ms);
}

}  // namespace fm

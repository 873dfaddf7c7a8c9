#include "line/socket_line.h"

namespace fm {

bool SocketLine::Send(std::string_view bytes) {
  return WriteAll(fd_, bytes, socket_, stall_limit_ms());
}

Receive SocketLine::Wait(std::string* bytes, int timeout_ms) {
  return ReadSome(fd_, bytes, timeout_ms);
}

}  // namespace fm

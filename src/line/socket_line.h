// The caller's line on a socket the BBS left open for the door (DOOR32.SYS comm type 2, or
// --socket N). The socket stays open at the end: the BBS goes on with the caller on it.
#ifndef FIELDMARK_LINE_SOCKET_LINE_H_
#define FIELDMARK_LINE_SOCKET_LINE_H_

#include "line/fd_io.h"
#include "line/line.h"

namespace fm {

class SocketLine : public Line {
 public:
  explicit SocketLine(int fd) : fd_(fd), socket_(IsSocket(fd)) {}
  bool Send(std::string_view bytes) override;
  Receive Wait(std::string* bytes, int timeout_ms) override;

 private:
  int fd_;
  bool socket_;  // looked at once: what the descriptor is does not change
};

}  // namespace fm

#endif  // FIELDMARK_LINE_SOCKET_LINE_H_

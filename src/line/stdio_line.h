// The caller's line on standard input/output: what most BBSes give a native door, a
// pseudo-terminal (often still cooked) or a pipe. A terminal on the input side is made raw
// at once and put back by Restore, which also runs when the line is destroyed.
#ifndef FIELDMARK_LINE_STDIO_LINE_H_
#define FIELDMARK_LINE_STDIO_LINE_H_

#include "line/line.h"
#include "line/tty_mode.h"

namespace fm {

class StdioLine : public Line {
 public:
  StdioLine(int in_fd, int out_fd);
  ~StdioLine() override { StdioLine::Restore(); }

  bool Send(std::string_view bytes) override;
  Receive Wait(std::string* bytes, int timeout_ms) override;
  void Restore() override { raw_.Restore(); }
  int Unsent() override;

  bool is_terminal() const { return raw_.active(); }

 protected:
  int in_fd_;
  int out_fd_;

 private:
  bool out_socket_;  // looked at once: what the descriptor is does not change
  RawTerminal raw_;
};

}  // namespace fm

#endif  // FIELDMARK_LINE_STDIO_LINE_H_

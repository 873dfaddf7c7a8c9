// The sysop's own terminal in LOCAL mode: a raw standard input/output line that, on the way
// out, gives the terminal back whole (scrolling region, colours, the cursor below the status
// line). Whether the console expects UTF-8 is read from its locale.
#ifndef FIELDMARK_LINE_CONSOLE_LINE_H_
#define FIELDMARK_LINE_CONSOLE_LINE_H_

#include "line/stdio_line.h"

namespace fm {

class ConsoleLine : public StdioLine {
 public:
  ConsoleLine(int in_fd, int out_fd) : StdioLine(in_fd, out_fd) {}
  ~ConsoleLine() override { Restore(); }
  void Restore() override;

 private:
  bool restored_ = false;
};

// True when the environment's locale (LC_ALL, LC_CTYPE, LANG) uses UTF-8.
bool ConsoleIsUtf8();

}  // namespace fm

#endif  // FIELDMARK_LINE_CONSOLE_LINE_H_

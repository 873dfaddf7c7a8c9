#include "line/console_line.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string>

#include "base/ansi.h"

namespace fm {

void ConsoleLine::Restore() {
  if (!restored_) {
    restored_ = true;
    // Whole screen scrolls again, plain colours, and the shell's prompt below the status line.
    Send(kAnsiWholeScreenScrolls + std::string(kAnsiReset) + CursorTo(25, 1) + "\r\n");
  }
  StdioLine::Restore();
}

bool ConsoleIsUtf8() {
  // Only LC_CTYPE is taken from the environment, and only for this question: the rest of the
  // door keeps the "C" locale.
  std::string before = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    utf8 = codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  }
  std::setlocale(LC_CTYPE, before.c_str());
  return utf8;
}

}  // namespace fm

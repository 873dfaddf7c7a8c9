#include "base/ansi.h"

#include <stdexcept>

namespace fm {

std::string CursorTo(int row, int col) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "f";
}

std::string Sgr(std::string_view codes) {
  return "\x1b[" + std::string(codes) + "m";
}

std::string Right(int n) {
  if (n < 1) throw std::invalid_argument("ansi: cursor move of less than one column");
  return "\x1b[" + std::to_string(n) + "C";
}

std::string Left() {
  return kAnsiLeft;
}

std::string ScrollRegion(int top, int bottom) {
  return "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
}

}  // namespace fm

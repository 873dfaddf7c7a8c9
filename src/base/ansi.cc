#include "base/ansi.h"

#include <charconv>
#include <stdexcept>

namespace fm {

namespace {

// Appends n in decimal; the sequences are sent at every print, so no string is made for it.
void AppendNumber(std::string& s, int n) {
  char digits[16];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, n);
  s.append(digits, r.ptr);
}

}  // namespace

std::string CursorTo(int row, int col) {
  std::string s = "\x1b[";
  AppendNumber(s, row);
  s += ';';
  AppendNumber(s, col);
  s += 'f';
  return s;
}

std::string Sgr(std::string_view codes) {
  std::string s;
  s.reserve(codes.size() + 3);
  s += "\x1b[";
  s += codes;
  s += 'm';
  return s;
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

#include "door/shadow_screen.h"

#include "base/ansi.h"

namespace fm {

namespace {

std::string Rendition(const CellStyle& a) {
  std::string codes = "0";
  if (a.bold) codes += ";1";
  if (a.blink) codes += ";5";
  return Sgr(codes + ";" + std::to_string(30 + a.fg) + ";" + std::to_string(40 + a.bg));
}

}  // namespace

std::string RepaintShadow(const ScreenGrid& s) {
  CellStyle current;
  std::string out = kAnsiReset;
  for (int r = 1; r <= s.shape.scroll_rows; ++r) {
    out += CursorTo(r, 1);
    for (int c = 1; c <= s.shape.cols; ++c) {
      const ScreenCell& cell = CellAt(s, r, c);
      if ((r == 1 && c == 1) || !(cell.style == current)) out += Rendition(cell.style);
      current = cell.style;
      out += cell.ch;
    }
  }
  out += CursorTo(s.row, s.col) + Rendition(s.pen);
  return out;
}

}  // namespace fm

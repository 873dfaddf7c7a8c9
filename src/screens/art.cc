#include "screens/art.h"

#include "door/door.h"

namespace fm {

void DrawArt(Door& d, std::span<const ArtRow> rows) {
  for (const ArtRow& r : rows) PrintAt(d, r.text, r.fg, r.bg, 0, 0, r.row, r.col, 1, 0, 0, 0);
}

std::string Sgr(std::string_view codes) { return "\x1b[" + std::string(codes) + "m"; }

std::string Right(int n) { return "\x1b[" + std::to_string(n) + "C"; }

std::string Rep(unsigned char b, int n) {
  return std::string(static_cast<size_t>(n), static_cast<char>(b));
}

std::string Sp(int n) { return Rep(' ', n); }

}  // namespace fm

#include "screens/art.h"

#include <stdexcept>

#include "base/cp437.h"
#include "base/text.h"
#include "door/door.h"

namespace fm {

namespace {

// Decodes one UTF-8 character at s[i] and moves i past it.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) throw std::invalid_argument("art: cut UTF-8 sequence");
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

void DrawArt(Door& d, std::span<const ArtRow> rows) {
  for (const ArtRow& r : rows) {
    Place place = r.place;
    place.newline = true;
    PrintAt(d, r.text, r.style, place);
  }
}

ArtRow Art(int row, std::string text) {
  return ArtRow{{.row = row}, {.fg = 4, .bg = 7}, std::move(text)};
}

std::string Rep(unsigned char b, int n) {
  return std::string(static_cast<size_t>(n), static_cast<char>(b));
}

std::string Sp(int n) {
  return Rep(' ', n);
}

std::string Glyphs(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    unsigned char b = UnicodeToCp437(cp);
    if (b == 0) throw std::invalid_argument("art: a character code page 437 cannot show");
    out += static_cast<char>(b);
  }
  return out;
}

std::string CentreIn(std::string_view text, size_t width) {
  size_t before = text.size() < width ? (width - text.size()) / 2 : 0;
  return FitField(Sp(static_cast<int>(before)) + std::string(text), width);
}

}  // namespace fm

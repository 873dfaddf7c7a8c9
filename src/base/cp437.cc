#include "base/cp437.h"

#include <algorithm>
#include <array>

namespace fm {

namespace {

constexpr char16_t kLow[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x0007,
                               0x0008, 0x0009, 0x000A, 0x2642, 0x000C, 0x000D, 0x266B, 0x263C,
                               0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                               0x2191, 0x2193, 0x2192, 0x001B, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

}  // namespace

char32_t Cp437ToUnicode(unsigned char b) {
  if (b < 0x20) return kLow[b];
  if (b < 0x80) return b;
  return kHigh[b - 0x80];
}

void AppendUtf8(std::string* out, char32_t cp) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char c : cp437) AppendUtf8(&out, Cp437ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

namespace {

// The bytes outside ASCII's printable range by the code point they show, sorted at compile
// time, so that the art's glyphs are found by a binary search rather than a scan of the code
// page. No two bytes show the same code point (checked below).
struct Reverse {
  char16_t cp;
  unsigned char byte;
};
constexpr size_t kReverseCount = 32 + 128;

constexpr std::array<Reverse, kReverseCount> ReverseTable() {
  std::array<Reverse, kReverseCount> t{};
  for (size_t b = 0; b < 32; ++b) t[b] = {kLow[b], static_cast<unsigned char>(b)};
  for (size_t b = 0; b < 128; ++b) t[32 + b] = {kHigh[b], static_cast<unsigned char>(0x80 + b)};
  std::sort(t.begin(), t.end(), [](Reverse a, Reverse b) { return a.cp < b.cp; });
  return t;
}
constexpr std::array<Reverse, kReverseCount> kReverse = ReverseTable();

constexpr bool EachCodePointOnce() {
  for (size_t i = 1; i < kReverse.size(); ++i)
    if (kReverse[i - 1].cp == kReverse[i].cp) return false;
  return true;
}
static_assert(EachCodePointOnce(), "two CP437 bytes show one code point");

}  // namespace

unsigned char UnicodeToCp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp > 0xFFFF) return 0;
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), cp,
                             [](Reverse r, char32_t c) { return r.cp < c; });
  return it != kReverse.end() && it->cp == cp ? it->byte : 0;
}

namespace {

// How many bytes a UTF-8 character starting with lead has; 0 when lead cannot start one.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

char32_t DecodeUtf8(std::string_view s) {
  char32_t cp = static_cast<unsigned char>(s[0]) & (0x7F >> s.size());
  for (size_t i = 1; i < s.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

}  // namespace

std::string Utf8ToCp437(Utf8Input& in, std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (!in.partial.empty() && !IsContinuation(c)) {
      out += in.partial;  // a broken character: its bytes pass as they came
      in.partial.clear();
    }
    if (in.partial.empty()) {
      if (Utf8Length(c) == 0) {
        out += ch;
        continue;
      }
      in.partial += ch;
      continue;
    }
    in.partial += ch;
    if (in.partial.size() < Utf8Length(static_cast<unsigned char>(in.partial[0]))) continue;
    unsigned char b = UnicodeToCp437(DecodeUtf8(in.partial));
    out += b ? static_cast<char>(b) : '?';
    in.partial.clear();
  }
  return out;
}

}  // namespace fm

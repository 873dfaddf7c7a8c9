// Code page 437, the character set of the door's screens, and its translation to UTF-8 for
// terminals that expect Unicode. Control bytes that terminals act on (ESC, CR, LF, BEL, BS,
// TAB, FF, NUL) pass through; the other low bytes are the glyphs CP437 draws for them
// (the board's arrows are bytes 16 and 17).
#ifndef FIELDMARK_BASE_CP437_H_
#define FIELDMARK_BASE_CP437_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

// The Unicode code point CP437 shows for byte b (controls map to themselves).
char32_t Cp437ToUnicode(unsigned char b);
// Appends code point cp as UTF-8.
void AppendUtf8(std::string* out, char32_t cp);
std::string Cp437ToUtf8(std::string_view cp437);
// The CP437 byte for a code point, or 0 when CP437 has none.
unsigned char UnicodeToCp437(char32_t cp);

// A caller's UTF-8 input read as CP437, for terminals that send Unicode. A character split
// across reads waits in partial; ASCII passes unchanged, a character CP437 lacks becomes '?',
// and bytes that are not UTF-8 pass unchanged.
struct Utf8Input {
  std::string partial;
};
std::string Utf8ToCp437(Utf8Input& in, std::string_view bytes);

}  // namespace fm

#endif  // FIELDMARK_BASE_CP437_H_

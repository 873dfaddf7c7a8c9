// The code page's two directions: every byte back from the code point it shows, and the code
// points it has no byte for.
#include "base/cp437.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Cp437Test, EveryByteComesBackFromTheCodePointItShows) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(byte)), byte) << "byte " << b;
  }
}

TEST(Cp437Test, CodePointsWithoutAByteGiveZero) {
  struct Case {
    char32_t cp;
    unsigned char byte;
  };
  const Case cases[] = {
      {U'\x01', 0},  // byte 1 shows ☺, so code point 1 has no byte
      {U'\x1f', 0},  // likewise byte 31 (▼)
      {0x80, 0},     // C1 controls are not shown
      {0x2603, 0},   // ☃, between the glyphs
      {0xFFFF, 0},   // past the last glyph (■ at U+25A0)
      {0x12500, 0},  // ─ (U+2500) plus a plane: must not match by its low 16 bits
      {0x1F600, 0},    {0x2500, 0xC4},  // ─
      {0x00A0, 0xFF},                   // the highest byte
      {0x00C7, 0x80},                   // the lowest high byte
      {0x263A, 0x01},                   // ☺
      {U'\x1b', 0x1B},                  // a control the terminal acts on passes
      {U'A', 'A'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnicodeToCp437(c.cp), c.byte) << "code point " << static_cast<unsigned long>(c.cp);
}

}  // namespace
}  // namespace fm

// Checks of drawn screens by position and colour: tables of what should stand where, read
// back from the libvterm grid the fake line feeds.
#ifndef FIELDMARK_TESTS_SCREENS_SCREEN_EXPECT_H_
#define FIELDMARK_TESTS_SCREENS_SCREEN_EXPECT_H_

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "base/cp437.h"
#include "door/door.h"
#include "support/fake_line.h"
#include "support/screen.h"

namespace fm::test {

inline constexpr int kAnyFg = -1;

// text (UTF-8) starts at row, col; every cell of it in fg (unless kAnyFg) on bg.
struct Expect {
  int row;
  int col;
  std::string text;
  int fg;
  int bg;
};

// n copies of a UTF-8 text.
inline std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Columns c1..c2 of row r as UTF-8.
inline std::string Utf8Text(const Screen& s, int r, int c1, int c2) {
  std::string out;
  for (int c = c1; c <= c2; ++c) AppendUtf8(&out, s.At(r, c).ch);
  return out;
}

inline int Utf8Length(const std::string& s) {
  int n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

inline void ExpectScreen(const Screen& s, std::span<const Expect> cases) {
  for (const Expect& e : cases) {
    int last = e.col + Utf8Length(e.text) - 1;
    EXPECT_EQ(Utf8Text(s, e.row, e.col, last), e.text) << "row " << e.row << " col " << e.col;
    for (int c = e.col; c <= last; ++c) {
      Cell cell = s.At(e.row, c);
      if (e.fg != kAnyFg) {
        EXPECT_EQ(cell.fg, e.fg) << e.text << " at " << e.row << "," << c;
      }
      EXPECT_EQ(cell.bg, e.bg) << e.text << " at " << e.row << "," << c;
    }
  }
}

// The last column of row r that is not a blank on black, 0 for an empty row.
inline int LastUsedCol(const Screen& s, int r) {
  for (int c = 80; c >= 1; --c) {
    Cell cell = s.At(r, c);
    if (cell.ch != U' ' || cell.bg != 0) return c;
  }
  return 0;
}

// Clears the screen, draws, and sends it all to the fake line's screen.
inline void DrawOnCleared(FakeDoor& f, const std::function<void(Door&)>& draw, bool colour = true) {
  f.door.ColourFlag = colour ? -1 : 0;
  ClearScreen(f.door, 0);
  draw(f.door);
  FlushOutput(f.door);
}

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SCREENS_SCREEN_EXPECT_H_

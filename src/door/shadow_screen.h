// What the game has drawn on the sysop's console, kept so that the screen can be put back
// as it was after a chat: a small interpreter of the sequences the toolkit and the panels
// send (cursor position and movement, colours, erase display and line, CR, LF, BS, FF), and
// the bytes that draw it again.
#ifndef FIELDMARK_DOOR_SHADOW_SCREEN_H_
#define FIELDMARK_DOOR_SHADOW_SCREEN_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ansi_reader.h"

namespace fm {

struct ShadowAttr {
  int8_t fg = 7;  // ANSI colour order 0-7
  int8_t bg = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const ShadowAttr&) const = default;
};

struct ShadowCell {
  char ch = ' ';
  ShadowAttr attr;
};

struct ShadowScreen {
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kScrollRows = 23;  // the status line keeps rows 24 and 25

  std::array<ShadowCell, kRows * kCols> cells{};
  int row = 1;
  int col = 1;
  bool wrap_pending = false;
  ShadowAttr attr;
  int saved_row = 1;
  int saved_col = 1;
  ShadowAttr saved_attr;
  AnsiReader reader;  // the sequence being read
};

void FeedShadow(ShadowScreen& s, std::string_view cp437);
// Bytes that draw rows 1-23 again as they are in s and put the cursor and colour back.
std::string RepaintShadow(const ShadowScreen& s);
// The character at row r, column c (1-based).
const ShadowCell& ShadowAt(const ShadowScreen& s, int r, int c);

}  // namespace fm

#endif  // FIELDMARK_DOOR_SHADOW_SCREEN_H_

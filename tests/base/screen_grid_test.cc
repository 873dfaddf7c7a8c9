// The screen grid under the console's copy of the game and the scores page: bytes in, cells
// out, on a small grid of 4 rows by 10 columns whose rows 1 to 3 scroll.
#include "base/screen_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fm {
namespace {

constexpr ScreenShape kSmall{.rows = 4, .cols = 10, .scroll_rows = 3};

std::string RowText(const ScreenGrid& g, int r) {
  std::string text;
  for (const ScreenCell& cell : RowCells(g, r)) text += cell.ch;
  return text;
}

TEST(ScreenGridTest, BytesInCellsAndCursorOut) {
  const struct {
    const char* name;
    std::string in;
    std::vector<std::string> rows;  // rows 1 to 4, each padded with blanks
    int row, col;                   // the cursor after
  } cases[] = {
      {"text, CR and LF", "ab\r\ncd", {"ab", "cd", "", ""}, 2, 3},
      {"the last column keeps the cursor", "0123456789", {"0123456789", "", "", ""}, 1, 10},
      {"the byte after it wraps", "0123456789x", {"0123456789", "x", "", ""}, 2, 2},
      {"CR LF after it does not", "0123456789\r\nx", {"0123456789", "x", "", ""}, 2, 2},
      {"LF on the last scrolling row scrolls them, the row below stays",
       "\x1b[4;1fS\x1b[1;1fa\r\nb\r\nc\r\nd",
       {"b", "c", "d", "S"},
       3,
       2},
      {"LF on the bottom row stays there", "\x1b[4;1fx\n\ny", {"", "", "", "xy"}, 4, 3},
      {"positions stay on the grid", "\x1b[9;99fX", {"", "", "", "         X"}, 4, 10},
      {"a position's missing numbers are 1",
       "\x1b[2;5f\x1b[HA\x1b[;3fB",
       {"A B", "", "", ""},
       1,
       4},
      {"relative moves, at least one step",
       "\x1b[3;5f\x1b[2AA\x1b[BB\x1b[3DC\x1b[0CD",
       {"    A", "   C D", "", ""},
       2,
       7},
      {"BS and TAB", "abc\bX\tY", {"abX     Y", "", "", ""}, 1, 10},
      {"FF clears and goes home", "abc\r\nd\fe", {"e", "", "", ""}, 1, 2},
      {"erase display from the cursor",
       "aaaaaaaaaa\r\nbbbbbbbbbb\r\ncccc\x1b[2;5f\x1b[J",
       {"aaaaaaaaaa", "bbbb", "", ""},
       2,
       5},
      {"erase display up to the cursor",
       "aaaaaaaaaa\r\nbbbbbbbbbb\r\ncccc\x1b[2;5f\x1b[1J",
       {"", "     bbbbb", "cccc", ""},
       2,
       5},
      {"erase the whole display", "aaaa\r\nbbbb\x1b[2J", {"", "", "", ""}, 2, 5},
      {"erase line from the cursor", "aaaaaaaaaa\x1b[1;5f\x1b[K", {"aaaa", "", "", ""}, 1, 5},
      {"erase line up to the cursor",
       "aaaaaaaaaa\x1b[1;5f\x1b[1K",
       {"     aaaaa", "", "", ""},
       1,
       5},
      {"erase the whole line", "aaaaaaaaaa\r\nb\x1b[1;5f\x1b[2K", {"", "b", "", ""}, 1, 5},
      {"save and restore, both spellings",
       "ab\x1b"
       "7\x1b[3;3fX\x1b"
       "8c\x1b[s\x1b[4;1fY\x1b[ud",
       {"abcd", "", "  X", "Y"},
       1,
       5},
      {"the scrolling region's reset goes home", "\x1b[2;3fa\x1b[rb", {"b", "  a", "", ""}, 1, 2},
      {"private, unknown and cut sequences change nothing",
       "a\x1b[?25lb\x1b[6nc\x1b[5Xd\x1b[3\x01",
       {"abcd", "", "", ""},
       1,
       5},
      {"NUL and BEL take no cell, other control bytes do",
       std::string("a\0\ab\x01", 5),
       {"ab\x01", "", "", ""},
       1,
       4},
  };
  for (const auto& c : cases) {
    ScreenGrid g(kSmall);
    FeedScreen(g, c.in);
    for (int r = 1; r <= 4; ++r) {
      std::string want = c.rows[static_cast<size_t>(r - 1)];
      want.resize(10, ' ');
      EXPECT_EQ(RowText(g, r), want) << c.name << ", row " << r;
    }
    EXPECT_EQ(g.row, c.row) << c.name;
    EXPECT_EQ(g.col, c.col) << c.name;
  }
}

TEST(ScreenGridTest, StylesOfDrawnAndErasedCells) {
  const CellStyle plain;
  const struct {
    const char* name;
    std::string in;
    int row, col;
    CellStyle style;
    bool drawn;
  } cases[] = {
      {"colours, bold and blink", "\x1b[1;5;33;44mX", 1, 1, {3, 4, true, true}, true},
      {"each of them off again", "\x1b[1;5;33;44m\x1b[22;25;39;49mX", 1, 1, plain, true},
      {"reset", "\x1b[31;1mA\x1b[0mB", 1, 2, plain, true},
      {"a cell not drawn in", "a", 1, 2, plain, false},
      {"erased cells take the colours", "ab\x1b[31;44m\x1b[2J", 1, 1, {1, 4, false, false}, false},
      {"a row scrolled in takes them too",
       "\x1b[3;1f\x1b[41m\n",
       3,
       5,
       {7, 1, false, false},
       false},
      {"restore brings the colours back",
       "\x1b[31m\x1b"
       "7\x1b[32m\x1b"
       "8X",
       1,
       1,
       {1, 0, false, false},
       true},
  };
  for (const auto& c : cases) {
    ScreenGrid g(kSmall);
    FeedScreen(g, c.in);
    const ScreenCell& cell = CellAt(g, c.row, c.col);
    EXPECT_EQ(cell.style, c.style) << c.name;
    EXPECT_EQ(cell.drawn, c.drawn) << c.name;
  }
}

TEST(ScreenGridTest, RowsScrollingOffTheTopAreHandedOutInOrder) {
  ScreenGrid g(kSmall);
  std::vector<std::string> gone;
  g.on_scroll_off = [&](std::span<const ScreenCell> row) {
    std::string text;
    for (const ScreenCell& cell : row) text += cell.ch;
    gone.push_back(text);
  };
  FeedScreen(g, "1\r\n2\r\n3\r\n4\r\n5");
  EXPECT_EQ(gone, (std::vector<std::string>{"1         ", "2         "}));
  EXPECT_EQ(RowText(g, 1), "3         ");
}

TEST(ScreenGridTest, AShapeIsKeptWithinBounds) {
  const ScreenGrid g(ScreenShape{.rows = 0, .cols = 100000, .scroll_rows = 9});
  EXPECT_EQ(g.shape.rows, 1);
  EXPECT_EQ(g.shape.cols, kMaxScreenCols);
  EXPECT_EQ(g.shape.scroll_rows, 1);
  EXPECT_EQ(g.cells.size(), static_cast<size_t>(kMaxScreenCols));
}

}  // namespace
}  // namespace fm

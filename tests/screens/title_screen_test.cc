#include <gtest/gtest.h>

#include "screens/drawn_screen.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::CursorAt;
using test::DrawnScreen;
using test::DrawnScreenName;
using test::DrawnScreenTest;
using test::FakeDoor;
using test::Times;

// Box-drawing characters (U+2500-U+257F): what the big letters are made of.
bool IsLineGlyph(char32_t ch) {
  return ch >= 0x2500 && ch <= 0x257F;
}

std::vector<DrawnScreen> TitleScreenCases() {
  return {
      {.name = "HelmetMaskAndTexts",
       .draw = DrawTitleScreen,
       .cells =
           {
               {16, 2, "Test your knowledge", 11, 0},
               {17, 3, "of sports trivia.", 11, 0},
               {16, 65, "Version", 11, 0},
               {17, 67, "2.4", 11, 0},
               // The shell's first columns and its white stripe.
               {1, 35, "▄▄▄", 2, 0},
               {1, 40, "█", 15, 2},
               {2, 31, "▄▄", 2, 0},
               {5, 25, "█████", 2, 0},
               {7, 23, Times("█", 12), 2, 0},
               {8, 23, "█", 2, 0},
               {8, 24, "▄", 8, 2},
               {8, 57, "█", 10, 0},
               // The mask: dark grey on the left, grey in the middle and on the right.
               {9, 23, "█", 8, 0},
               {9, 24, Times("▀", 16), 2, 0},
               {9, 40, "█", 7, 0},
               {9, 41, Times("▀", 16), 10, 0},
               {9, 57, "█", 7, 0},
               {10, 23, "█", 8, 0},
               {10, 40, "█", 7, 0},
               {10, 57, "█", 7, 0},
               {11, 23, "█", 8, 0},
               {11, 57, "█", 7, 0},
               {12, 24, "█", 8, 0},
               {12, 40, "█", 7, 0},
               {12, 56, "█", 7, 0},
               {13, 56, "█", 7, 0},
               {14, 24, "█▀" + Times("▄", 14), 8, 0},
               {14, 40, "█" + Times("▄", 14) + "▀█", 7, 0},
               {15, 24, "█", 8, 0},
               {15, 31, "█", 8, 0},
               {15, 40, "█", 7, 0},
               {15, 49, "█", 7, 0},
               {15, 56, "█", 7, 0},
               {16, 25, "█", 8, 0},
               {16, 40, "▄", 8, 7},
               {16, 55, "█", 7, 0},
               {17, 26, "▀▄", 8, 0},
               {17, 54, "▀", 7, 0},
               {18, 28, Times("▀", 25), 8, 0},
           }},
      {.name = "FitsTheScreenAndLeavesTheCursorOnRow19",
       .draw = DrawTitleScreen,
       .ends = {{1, 18, 71, /*at_most=*/true}, {19, 23, 0}},
       .cursor = CursorAt{19, 1}},
  };
}
INSTANTIATE_TEST_SUITE_P(TitleScreen, DrawnScreenTest, testing::ValuesIn(TitleScreenCases()),
                         DrawnScreenName);

TEST(TitleScreenTest, BigLettersAreBrightYellowLinesInTheirColumns) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawTitleScreen);
  const test::Screen& s = f.line.screen;
  struct Slot {
    int first_row, last_row, first_col, last_col;
  };
  // Four slots a column; the left column starts at 14 in rows 1-5 and at 16 below.
  const Slot slots[] = {{1, 5, 14, 19}, {6, 8, 16, 19}, {9, 11, 16, 19}, {12, 14, 16, 19},
                        {1, 5, 62, 66}, {6, 8, 62, 66}, {9, 11, 62, 66}, {12, 14, 62, 66}};
  for (const Slot& slot : slots) {
    int glyphs = 0;
    for (int r = slot.first_row; r <= slot.last_row; ++r) {
      for (int c = slot.first_col; c <= slot.last_col; ++c) {
        test::Cell cell = s.At(r, c);
        if (cell.ch == U' ') continue;
        ++glyphs;
        EXPECT_TRUE(IsLineGlyph(cell.ch)) << r << "," << c;
        EXPECT_EQ(cell.fg, 14) << r << "," << c;
        EXPECT_EQ(cell.bg, 0) << r << "," << c;
      }
    }
    EXPECT_GE(glyphs, 3) << "slot from row " << slot.first_row << " col " << slot.first_col;
  }
  // Nothing else stands beside the helmet: left of the letters, between them and the
  // helmet (which starts at column 23 at the earliest), and right of the right letters.
  for (int r = 1; r <= 14; ++r) {
    int left_margin = r <= 5 ? 14 : r == 10 ? 17 : 16;
    for (int c = 1; c <= 80; ++c) {
      bool blank_here = c < left_margin || (c >= 20 && c <= 22) || (c >= 58 && c <= 61) || c >= 67;
      if (blank_here) {
        EXPECT_EQ(s.At(r, c).ch, U' ') << r << "," << c;
      }
    }
  }
}

}  // namespace
}  // namespace fm

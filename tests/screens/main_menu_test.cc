#include <gtest/gtest.h>

#include "screens/places.h"
#include "screens/screen_expect.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::Expect;
using test::FakeDoor;
using test::Times;

TEST(MainMenuTest, FramePanelAndLabelsStandWhereDrawn) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawMainMenu);
  const Expect cases[] = {
      // The bright-blue frame, columns 14-66.
      {3, 14, "┌" + Times("─", 51) + "┐", 9, 0},
      {4, 14, "├", 9, 0},
      {4, 66, "┤", 9, 0},
      {12, 14, "├", 9, 0},
      {12, 66, "┤", 9, 0},
      {21, 14, "└" + Times("─", 51) + "┘", 9, 0},
      {20, 24, Times("─", 38), 1, 0},
      // The grey panel, columns 22-58, rows 5-19, with its white rim and dark shadow.
      {5, 22, "█" + Times("▀", 36), 15, 7},
      {6, 22, "█", 15, 7},
      {6, 25, "█", 8, 0},
      {6, 26, Times("▀", 30), 8, 7},
      {6, 56, "█", 15, 7},
      {6, 58, "█", 7, 7},
      {18, 26, Times("▄", 30), 15, 7},
      {19, 22, "▀", 15, 0},
      {19, 23, Times("▄", 36), 0, 7},
      {7, 33, "M a i n  M e n u", 9, 7},
      {17, 29, "Make your selection: ", 0, 7},
      {17, 50, "[ ]", 4, 7},
  };
  test::ExpectScreen(f.line.screen, cases);
}

TEST(MainMenuTest, EntriesShowTheirKeysInCyanBetweenRedBrackets) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawMainMenu);
  struct Entry {
    int row;
    const char* key;
    const char* rest;
  };
  const Entry entries[] = {{9, "P", "lay Fieldmark"},    {10, "I", "nstructions"},
                           {11, "H", "igh scores"},      {12, "L", "ist Owners"},
                           {13, "S", "ysop's settings"}, {15, "Q", "uit back to the BBS"}};
  for (const Entry& e : entries) {
    const Expect cases[] = {{e.row, 29, "[", 4, 7},
                            {e.row, 30, e.key, 11, 7},
                            {e.row, 31, "]", 4, 7},
                            {e.row, 32, e.rest, 14, 7}};
    test::ExpectScreen(f.line.screen, cases);
    int padding_from = 32 + static_cast<int>(std::string(e.rest).size());
    for (int c = padding_from; c <= 55; ++c) {
      EXPECT_EQ(f.line.screen.At(e.row, c).ch, U' ') << e.row << "," << c;
      EXPECT_EQ(f.line.screen.At(e.row, c).bg, 7) << e.row << "," << c;
    }
  }
  // Row 14 has no entry: its 27 entry columns are grey blanks.
  const Expect blank[] = {{14, 26, Times(" ", 30), test::kAnyFg, 7}};
  test::ExpectScreen(f.line.screen, blank);
}

TEST(MainMenuTest, LeavesRows1And2And22And23EmptyAndStaysLeftOfColumn67) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawMainMenu);
  for (int r : {1, 2, 22, 23}) EXPECT_EQ(test::LastUsedCol(f.line.screen, r), 0) << r;
  for (int r = 3; r <= 21; ++r) EXPECT_EQ(test::LastUsedCol(f.line.screen, r), 66) << r;
}

TEST(MainMenuTest, SelectionFieldTakesOneKeyBetweenTheBrackets) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawMainMenu);
  f.line.Type("p");
  PrintAt(f.door, " ", {.fg = kMenuKeyFg, .bg = kMenuKeyBg},
          {.row = kMenuKeyRow, .col = kMenuKeyCol});
  ReadInput(f.door, {.max_len = 1, .row = kMenuKeyRow, .col = kMenuKeyCol, .auto_accept = true},
            {.fg = kMenuKeyFg, .bg = kMenuKeyBg});
  FlushOutput(f.door);
  EXPECT_EQ(f.door.InputResult, "p");
  const Expect cases[] = {{17, 50, "[", 4, 7}, {17, 51, "p", 9, 7}, {17, 52, "]", 4, 7}};
  test::ExpectScreen(f.line.screen, cases);
}

}  // namespace
}  // namespace fm

#include <gtest/gtest.h>

#include "base/text.h"
#include "screens/places.h"
#include "screens/screen_expect.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::Expect;
using test::FakeDoor;
using test::Times;

TEST(NewOwnerPanelTest, PlaqueLettersAndTextStandWhereDrawn) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawNewOwnerPanel);
  std::vector<Expect> cases = {
      {2, 14, "█" + Times("▀", 54), 15, 7},
      {2, 69, "█", 8, 0},
      {9, 14, "█", 15, 0},
      {9, 15, Times("▄", 54), 8, 7},
      {9, 69, "█", 8, 0},
      {8, 17, Times(" ", 48), test::kAnyFg, 7},
      // "New Owner" in black line characters on grey.
      {3, 18, "╓──╖", 0, 7},
      {3, 39, "╓─────┐", 0, 7},
      {5, 26, "╥──┐", 0, 7},
      {7, 18, "╨  ╙──┘ ╨──┘ ╙─╨─┘", 0, 7},
      {7, 39, "╙─────┘ ╙─╨─┘ ╨  ┴ ╨──┘ ╨", 0, 7},
      {12, 16, "Congratulations!  You are now the new Owner.  You", 11, 0},
      {19, 16, "Two, another player aquires a higher score then you.", 11, 0},
      {20, 16, "Good Luck!", 11, 0},
  };
  for (int r = 2; r <= 9; ++r) cases.push_back({r, 14, "█", 15, r == 2 ? 7 : 0});
  for (int r = 3; r <= 9; ++r) cases.push_back({r, 69, "█", 8, 0});
  test::ExpectScreen(f.line.screen, cases);
  for (int r : {1, 10, 11, 21}) EXPECT_EQ(test::LastUsedCol(f.line.screen, r), 0) << r;
}

TEST(NewOwnerPanelTest, NamesUpTo43CharactersStayInsideThePlaque) {
  for (size_t length : {1u, 20u, 43u}) {
    FakeDoor f;
    test::DrawOnCleared(f, DrawNewOwnerPanel);
    std::string name(length, 'N');
    PrintAt(f.door, std::string(kOwnerNameLead) + Trim(name),
            {.fg = kOwnerNameFg, .bg = kOwnerNameBg},
            {.row = kOwnerNameRow, .centre = true, .newline = true});
    FlushOutput(f.door);
    const test::Screen& s = f.line.screen;
    int first = 0, last = 0;
    for (int c = 1; c <= 80; ++c) {
      if (s.At(kOwnerNameRow, c).ch != U'N') continue;
      if (first == 0) first = c;
      last = c;
    }
    EXPECT_EQ(last - first + 1, static_cast<int>(length));
    EXPECT_GE(first - 3, 17) << length;  // the plaque's grey interior, columns 17-64
    EXPECT_LE(last, 64) << length;
    EXPECT_EQ(s.At(kOwnerNameRow, first).fg, 14);
    EXPECT_EQ(s.At(kOwnerNameRow, first).bg, 7);
    // The plaque's edges are untouched.
    const Expect edges[] = {{8, 14, "█", 15, 0}, {8, 65, "██", 7, 0}, {8, 69, "█", 8, 0}};
    test::ExpectScreen(s, edges);
  }
}

TEST(OwnerListFrameTest, FrameTitleAndHeadingsStandWhereDrawn) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawOwnerListFrame);
  std::vector<Expect> cases = {
      {1, 2, "┌" + Times("─", 21) + "┤", 0, 7},
      {1, 26, "T h e   O w n e r ' s   L i s t", 4, 7},
      {1, 58, "├" + Times("─", 20), 0, 7},
      {1, 79, "┐", 15, 7},
      {2, 19, "┌" + Times("─", 43), 0, 7},
      {2, 63, "┐", 15, 7},
      {3, 19, "│", 0, 7},
      {3, 21, "Owner:", 11, 7},
      {3, 63, "│", 15, 7},
      {4, 19, "└", 0, 7},
      {4, 20, Times("─", 43) + "┘", 15, 7},
      {5, 2, "└", 0, 7},
      {5, 3, Times("─", 76) + "┘", 15, 7},
      {6, 3, Times("▀", 78), 8, 0},
      {7, 1, "Name", 14, 0},
      {7, kOwnerListAcquiredCol, "Acquired", 14, 0},
      {7, kOwnerListDaysCol, "Days", 14, 0},
      {7, kOwnerListPercentCol, "Per%", 14, 0},
      {7, kOwnerListScoreCol, "Score", 14, 0},
      {7, kOwnerListTeamCol, "Team", 14, 0},
      // The status's room, columns 28-62.
      {kOwnerStatusRow, kOwnerStatusCol, Times(" ", 62 - kOwnerStatusCol + 1), test::kAnyFg, 7},
  };
  for (int r = 2; r <= 4; ++r) {
    cases.push_back({r, 2, "│", 0, 7});
    cases.push_back({r, 79, "│", 15, 7});
  }
  for (int r = 2; r <= 5; ++r) cases.push_back({r, 80, "█", 8, 0});
  test::ExpectScreen(f.line.screen, cases);
  EXPECT_EQ(test::LastUsedCol(f.line.screen, 8), 0);
  EXPECT_EQ(f.door.row, 8);
  EXPECT_EQ(f.door.col, 1);
}

}  // namespace
}  // namespace fm

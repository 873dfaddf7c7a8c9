#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "screens/drawn_screen.h"
#include "screens/places.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::Cells;
using test::CursorAt;
using test::DrawnScreen;
using test::DrawnScreenName;
using test::DrawnScreenTest;
using test::FakeDoor;
using test::Times;

std::vector<DrawnScreen> OwnerPanelCases() {
  return {
      {.name = "NewOwnerPlaqueLettersAndText",
       .draw = DrawNewOwnerPanel,
       .cells = test::Join({
           {
               {2, 14, "█" + Times("▀", 54), 15, 7},
               {2, 69, "█", 8, 0},
               {9, 14, "█", 15, 0},
               {9, 15, Times("▄", 54), 8, 7},
               {9, 69, "█", 8, 0},
               {8, 17, Times(" ", 48), test::kAny, 7},
               // "New Owner" in black line characters on grey.
               {3, 18, "╓──╖", 0, 7},
               {3, 39, "╓─────┐", 0, 7},
               {5, 26, "╥──┐", 0, 7},
               {7, 18, "╨  ╙──┘ ╨──┘ ╙─╨─┘", 0, 7},
               {7, 39, "╙─────┘ ╙─╨─┘ ╨  ┴ ╨──┘ ╨", 0, 7},
               {12, 16, "Congratulations!  You are now the new Owner.  You", 11, 0},
               {19, 16, "Two, another player aquires a higher score then you.", 11, 0},
               {20, 16, "Good Luck!", 11, 0},
           },
           {{2, 14, "█", 15, 7}},
           test::Down(3, 9, 14, "█", 15, 0),
           test::Down(3, 9, 69, "█", 8, 0),
       }),
       .ends = {{1, 1, 0}, {10, 11, 0}, {21, 21, 0}}},
      {.name = "OwnerListFrameTitleAndHeadings",
       .draw = DrawOwnerListFrame,
       .cells = test::Join({
           {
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
               {kOwnerStatusRow, kOwnerStatusCol, Times(" ", 62 - kOwnerStatusCol + 1), test::kAny,
                7},
           },
           test::Down(2, 4, 2, "│", 0, 7),
           test::Down(2, 4, 79, "│", 15, 7),
           test::Down(2, 5, 80, "█", 8, 0),
       }),
       .ends = {{8, 8, 0}},
       .cursor = CursorAt{8, 1}},
  };
}
INSTANTIATE_TEST_SUITE_P(OwnerPanels, DrawnScreenTest, testing::ValuesIn(OwnerPanelCases()),
                         DrawnScreenName);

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
    const Cells edges[] = {{8, 14, "█", 15, 0}, {8, 65, "██", 7, 0}, {8, 69, "█", 8, 0}};
    test::ExpectCells(s, edges);
  }
}

}  // namespace
}  // namespace fm

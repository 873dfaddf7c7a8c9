// A caller without colour still sees the art in colour: PrintAt leaves out only its own
// colour prefix, not the sequences inside the rows. The rows that carry no sequence of their
// own (the shadows sent at a column in dark grey) then come out in the terminal's plain
// colour.
#include <gtest/gtest.h>

#include <vector>

#include "screens/drawn_screen.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::DrawnScreen;
using test::DrawnScreenName;
using test::DrawnScreenTest;
using test::Times;

std::vector<DrawnScreen> WithoutColourCases() {
  return {
      {.name = "TitleScreen",
       .draw = DrawTitleScreen,
       .colour = false,
       .cells = {{16, 65, "Version", 11, 0},
                 {1, 35, "▄▄▄", 2, 0},
                 {10, 23, "█", 8, 0},
                 {1, 14, "╓", 14, 0},
                 {1, 62, "╓", 14, 0}}},
      {.name = "MainMenu",
       .draw = DrawMainMenu,
       .colour = false,
       .cells = {{3, 14, "┌", 9, 0}, {9, 30, "P", 11, 7}, {7, 33, "M a i n", 9, 7}}},
      {.name = "NewPlayerPanel",
       .draw = DrawNewPlayerPanel,
       .colour = false,
       .cells = {{7, 32, "N e w", 9, 7}, {6, 12, "┌", 15, 7}, {18, 14, "▀", 8, 0}}},
      {.name = "GoodbyePanel",
       .draw = DrawGoodbyePanel,
       .colour = false,
       .cells = {{17, 19, Times("▀", 46), 7, 0},  // plain: no sequence of its own
                 {7, 17, "┌", 0, 7},
                 {9, 30, "Thank you for playing!", 14, 7},
                 {8, 64, "█", 8, 0}}},
      {.name = "NewOwnerPanel",
       .draw = DrawNewOwnerPanel,
       .colour = false,
       .cells = {{3, 18, "╓──╖", 0, 7}, {12, 16, "Congratulations!", 11, 0}, {2, 69, "█", 8, 0}}},
      {.name = "OwnerListFrame",
       .draw = DrawOwnerListFrame,
       .colour = false,
       .cells = {{6, 3, Times("▀", 78), 7, 0},  // plain: no sequence of its own
                 {1, 26, "T h e", 4, 7},
                 {2, 80, "█", 8, 0},
                 {7, 1, "Name", 14, 0}}},
  };
}
INSTANTIATE_TEST_SUITE_P(ColourFlagOff, DrawnScreenTest, testing::ValuesIn(WithoutColourCases()),
                         DrawnScreenName);

}  // namespace
}  // namespace fm

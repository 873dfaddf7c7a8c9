// A caller without colour still sees the art in colour: PrintAt leaves out only its own
// colour prefix, not the sequences inside the rows. The rows that carry no sequence of their
// own (the shadows sent at a column in dark grey) then come out in the terminal's plain
// colour.
#include <gtest/gtest.h>

#include <vector>

#include "screens/screen_expect.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::Expect;
using test::Times;

struct Case {
  const char* screen;
  void (*draw)(Door&);
  std::vector<Expect> expect;
};

TEST(ColourFlagTest, ArtKeepsItsColoursAndBareRowsArePlain) {
  const Case cases[] = {
      {"title",
       DrawTitleScreen,
       {{16, 65, "Version", 11, 0},
        {1, 35, "▄▄▄", 2, 0},
        {10, 23, "█", 8, 0},
        {1, 14, "╓", 14, 0},
        {1, 62, "╓", 14, 0}}},
      {"menu", DrawMainMenu, {{3, 14, "┌", 9, 0}, {9, 30, "P", 11, 7}, {7, 33, "M a i n", 9, 7}}},
      {"new player",
       DrawNewPlayerPanel,
       {{7, 32, "N e w", 9, 7}, {6, 12, "┌", 15, 7}, {18, 14, "▀", 8, 0}}},
      {"goodbye",
       DrawGoodbyePanel,
       {{17, 19, Times("▀", 46), 7, 0},  // plain: no sequence of its own
        {7, 17, "┌", 0, 7},
        {9, 30, "Thank you for playing!", 14, 7},
        {8, 64, "█", 8, 0}}},
      {"new owner",
       DrawNewOwnerPanel,
       {{3, 18, "╓──╖", 0, 7}, {12, 16, "Congratulations!", 11, 0}, {2, 69, "█", 8, 0}}},
      {"owner list",
       DrawOwnerListFrame,
       {{6, 3, Times("▀", 78), 7, 0},  // plain: no sequence of its own
        {1, 26, "T h e", 4, 7},
        {2, 80, "█", 8, 0},
        {7, 1, "Name", 14, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    test::FakeDoor f;
    test::DrawOnCleared(f, c.draw, /*colour=*/false);
    test::ExpectScreen(f.line.screen, c.expect);
  }
}

}  // namespace
}  // namespace fm

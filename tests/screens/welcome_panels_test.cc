#include <gtest/gtest.h>

#include "screens/places.h"
#include "screens/screen_expect.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::Expect;
using test::FakeDoor;
using test::Times;

void DrawNewPlayer(FakeDoor& f, bool colour = true) {
  f.door.ColourFlag = colour ? -1 : 0;
  DrawNewPlayerPanel(f.door);
  FlushOutput(f.door);
}

TEST(NewPlayerPanelTest, BoxShadowAndTextsStandWhereDrawn) {
  FakeDoor f;
  DrawNewPlayer(f);
  std::vector<Expect> cases = {
      {6, 12, "┌" + Times("─", 57), 15, 7},
      {6, 70, "┐", 0, 7},
      {17, 12, "└", 15, 7},
      {17, 13, Times("─", 57) + "┘", 0, 7},
      {18, 14, Times("▀", 58), 8, 0},
      {7, 32, "N e w   P l a y e r", 9, 7},
      {9, 18, "The program has detected that you are a new player.", 14, 7},
      {10, 14, "You will be asked a series of sports related questions.", 14, 7},
      {11, 14, "Answer these questions correctly and you will be the", 14, 7},
      {12, 14, "owner of your football team.  Please enter the name of", 14, 7},
      {13, 14, "the football team you will be playing for ownership.", 14, 7},
      {15, 28, "[", 4, 7},
      {15, 29, Times(" ", 25), test::kAnyFg, 7},
      {15, 54, "]", 4, 7},
  };
  for (int r = 7; r <= 16; ++r) {
    cases.push_back({r, 12, "│", 15, 7});
    cases.push_back({r, 70, "│", 0, 7});
  }
  for (int r = 7; r <= 17; ++r) cases.push_back({r, 71, "█", 8, 0});
  test::ExpectScreen(f.line.screen, cases);
  for (int r : {1, 5, 19, 23}) EXPECT_EQ(test::LastUsedCol(f.line.screen, r), 0) << r;
}

TEST(NewPlayerPanelTest, ClearsTheScreenItself) {
  FakeDoor f;
  PrintAt(f.door, "left over", {.fg = 7}, {.row = 2, .col = 1, .newline = true});
  DrawNewPlayer(f);
  EXPECT_EQ(test::LastUsedCol(f.line.screen, 2), 0);
}

TEST(NewPlayerPanelTest, LongestTeamNameFillsTheFieldAndSparesTheBracket) {
  FakeDoor f;
  DrawNewPlayer(f);
  const std::string team = "Twenty-Five Letter Eleven";  // 25 characters
  ASSERT_EQ(team.size(), static_cast<size_t>(kTeamFieldWidth));
  f.line.Type(team + "\r");
  ReadInput(f.door, {.max_len = kTeamFieldWidth, .row = kTeamFieldRow, .col = kTeamFieldCol},
            {.fg = kTeamFieldFg, .bg = kTeamFieldBg});
  FlushOutput(f.door);
  EXPECT_EQ(f.door.InputResult, team);
  const Expect cases[] = {{15, 28, "[", 4, 7}, {15, 29, team, 0, 7}, {15, 54, "]", 4, 7}};
  test::ExpectScreen(f.line.screen, cases);
}

TEST(GoodbyePanelTest, BoxesShadowAndThanksStandWhereDrawn) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawGoodbyePanel);
  std::vector<Expect> cases = {
      {7, 17, "┌" + Times("─", 45), 0, 7},
      {7, 63, "┐", 15, 7},
      {16, 17, "└", 0, 7},
      {16, 18, Times("─", 45) + "┘", 15, 7},
      {8, 23, "┌" + Times("─", 33), 15, 7},
      {8, 57, "┐", 0, 7},
      {14, 23, "└", 15, 7},
      {14, 24, Times("─", 33) + "┘", 0, 7},
      {9, 30, "Thank you for playing!", 14, 7},
      {17, 19, Times("▀", 46), 8, 0},
  };
  for (int r = 8; r <= 15; ++r) {
    cases.push_back({r, 17, "│", 0, 7});
    cases.push_back({r, 63, "│", 15, 7});
  }
  for (int r = 9; r <= 13; ++r) {
    cases.push_back({r, 23, "│", 15, 7});
    cases.push_back({r, 57, "│", 0, 7});
  }
  for (int r = 8; r <= 16; ++r) cases.push_back({r, 64, "█", 8, 0});
  test::ExpectScreen(f.line.screen, cases);
  for (int r : {1, 3, 5, 6, 18, 23}) EXPECT_EQ(test::LastUsedCol(f.line.screen, r), 0) << r;
}

// Where a row's text stands between first and last: its first and last non-blank column.
std::pair<int, int> TextSpan(const test::Screen& s, int row, int first, int last) {
  int a = 0, b = 0;
  for (int c = first; c <= last; ++c) {
    if (s.At(row, c).ch == U' ') continue;
    if (a == 0) a = c;
    b = c;
  }
  return {a, b};
}

TEST(GoodbyePanelTest, CreditsStayInsideTheirBoxesInTheirColours) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawGoodbyePanel);
  const test::Screen& s = f.line.screen;
  struct Credit {
    int row, first, last, fg, bg;
  };
  const Credit credits[] = {{11, 24, 56, 4, 7}, {12, 24, 56, 4, 7}, {15, 18, 62, 0, 7}};
  for (const Credit& c : credits) {
    auto [a, b] = TextSpan(s, c.row, c.first, c.last);
    ASSERT_NE(a, 0) << "credit row " << c.row << " is blank";
    for (int col = c.first; col <= c.last; ++col) {
      EXPECT_EQ(s.At(c.row, col).bg, c.bg) << c.row << "," << col;
      if (s.At(c.row, col).ch != U' ') {
        EXPECT_EQ(s.At(c.row, col).fg, c.fg) << c.row << "," << col;
      }
    }
  }
  // The line above the panel: centred, bright white on black.
  auto [a, b] = TextSpan(s, 4, 1, 80);
  ASSERT_NE(a, 0);
  EXPECT_LE(std::abs((a - 1) - (80 - b)), 2) << a << ".." << b;
  EXPECT_EQ(s.At(4, a).fg, 15);
  EXPECT_EQ(s.At(4, a).bg, 0);
}

}  // namespace
}  // namespace fm

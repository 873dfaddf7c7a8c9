#include <gtest/gtest.h>

#include "screens/places.h"
#include "screens/screen_expect.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::Expect;
using test::FakeDoor;
using test::Times;

TEST(GameBoardTest, LabelsStandWhereDrawn) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawGameBoard);
  std::vector<Expect> cases = {
      {4, 10, "Question:", 4, 2},
      {7, 24, "Answers:", 4, 2},
      {8, 26, "(A)", 4, 2},
      {9, 26, "(B)", 4, 2},
      {10, 26, "(C)", 4, 2},
      {11, 26, "(D)", 4, 2},
      {13, 28, "Make your selection:", 0, 2},
      {13, 49, "[", 14, 2},
      {13, 51, "]", 14, 2},
      {15, 12, "Points:", 11, 2},
      {15, 33, "Percent:", 11, 2},
      {15, 45, "%", 11, 2},
      {15, 52, "Score:", 11, 2},
      {17, 18, "Question:", 11, 2},
      {17, 44, "Title:", 11, 2},
      {21, 14, "[M]ain Menu", 7, 0},
      {21, 32, "[Q]uit to BBS", 7, 0},
      {21, 52, "[R]efresh Screen", 7, 0},
      // The frame of half blocks and the goal posts outside it.
      {1, 5, Times("▄", 71), 8, 0},
      {20, 5, Times("▀", 71), 8, 0},
      {9, 1, "─┐", 14, 0},
      {10, 2, "├──", 14, 0},
      {11, 1, "─┘", 14, 0},
      {9, 78, "┌─", 14, 0},
      {10, 76, "──┤", 14, 0},
      {11, 78, "└─", 14, 0},
  };
  for (int row : {2, 19}) {
    const char* left[] = {"10", "20", "30", "40"};
    const char* right[] = {"40", "30", "20", "10"};
    for (int i = 0; i < 4; ++i) {
      cases.push_back({row, 13 + 7 * i, std::string("◄") + left[i], 15, 2});
      cases.push_back({row, 44 + 7 * i, std::string(right[i]) + "►", 15, 2});
    }
    cases.push_back({row, 40, "║", 14, 2});
  }
  const char* home = "HOME";
  const char* away = "AWAY";
  for (int i = 0; i < 4; ++i) {
    cases.push_back({7 + 2 * i, 6, std::string(1, home[i]), 5, 2});
    cases.push_back({7 + 2 * i, 74, std::string(1, away[i]), 5, 2});
  }
  for (int row = 2; row <= 19; ++row) {
    cases.push_back({row, 8, "║", 15, 2});
    cases.push_back({row, 72, "║", 15, 2});
  }
  test::ExpectScreen(f.line.screen, cases);
}

// The field's grass is spaces on green or green blocks on black; both look alike.
bool IsGrass(const test::Cell& c) {
  return (c.ch == U' ' && c.bg == 2) || (c.ch == U'█' && c.fg == 2 && c.bg == 0);
}

TEST(GameBoardTest, EverythingElseOnTheFieldIsGrass) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawGameBoard);
  const test::Screen& s = f.line.screen;
  for (int r = 2; r <= 19; ++r) {
    for (int c = 5; c <= 75; ++c) {
      test::Cell cell = s.At(r, c);
      bool label = cell.ch != U' ' && cell.ch != U'█';
      if (!label)
        EXPECT_TRUE(IsGrass(cell)) << r << "," << c;
      else
        EXPECT_EQ(cell.bg, 2) << r << "," << c;
    }
  }
}

TEST(GameBoardTest, FieldPlacesHaveRoomOnGrass) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawGameBoard);
  struct Room {
    int row, first, width;
  };
  // The room the art leaves at each place, up to a label, a goal line or the field's edge.
  const Room rooms[] = {
      {kBoardQuestionRow, kBoardQuestionCol, 52},  // columns 20-71
      {kBoardQuestionRow2, kBoardQuestionCol, 52},
      {kBoardChoiceRow, kBoardChoiceCol, 42},  // columns 30-71
      {kBoardChoiceRow + 1, kBoardChoiceCol, 42},
      {kBoardChoiceRow + 2, kBoardChoiceCol, 42},
      {kBoardChoiceRow + 3, kBoardChoiceCol, 42},
      {kBoardAnswerRow, kBoardAnswerCol, 1},
      {kBoardFiguresRow, kBoardPointsCol, 14},  // columns 19-32
      {kBoardFiguresRow, kBoardPercentCol, 3},  // columns 42-44, the "%" at 45
      {kBoardFiguresRow, kBoardScoreCol, 14},   // columns 58-71
      {kBoardCountRow, kBoardCountCol, 16},     // columns 28-43
      {kBoardTitleRow, kBoardTitleCol, 21},     // columns 51-71
      {kBoardMessageRow, 9, 63},                // columns 9-71, where every message falls
  };
  for (const Room& room : rooms) {
    for (int c = room.first; c < room.first + room.width; ++c)
      EXPECT_TRUE(IsGrass(f.line.screen.At(room.row, c))) << room.row << "," << c;
    // The room ends at a label, a goal line or the field's edge.
    EXPECT_FALSE(IsGrass(f.line.screen.At(room.row, room.first + room.width)))
        << room.row << "," << room.first;
  }
  EXPECT_EQ(f.line.screen.At(kBoardAnswerRow, kBoardAnswerCol - 1).ch, U'[');
}

TEST(GameBoardTest, NeverReachesColumn80) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawGameBoard);
  for (int r = 1; r <= 23; ++r) {
    int last = test::LastUsedCol(f.line.screen, r);
    // The goal posts: ┌─ and └─ end at 79, ──┤ at 78.
    int expected = (r == 9 || r == 11) ? 79 : r == 10 ? 78 : r <= 20 ? 75 : r == 21 ? 67 : 0;
    EXPECT_EQ(last, expected) << r;
  }
}

TEST(GameBoardTest, ArtKeepsItsColoursWithoutColourFlagButFieldsDoNot) {
  FakeDoor f;
  test::DrawOnCleared(f, DrawGameBoard, /*colour=*/false);
  PrintAt(f.door, "1500", {.fg = kBoardFieldFg, .bg = kBoardFieldBg},
          {.row = kBoardFiguresRow, .col = kBoardPointsCol, .newline = true});
  FlushOutput(f.door);
  const Expect cases[] = {
      {4, 10, "Question:", 4, 2}, {2, 13, "◄10", 15, 2},  {9, 1, "─┐", 14, 0},
      {15, 12, "Points:", 11, 2}, {15, 19, "1500", 7, 0},
  };
  test::ExpectScreen(f.line.screen, cases);
}

}  // namespace
}  // namespace fm

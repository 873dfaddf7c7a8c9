#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/drawn_screen.h"
#include "screens/places.h"
#include "screens/screens.h"

namespace fm {
namespace {

using test::Cells;
using test::DrawnScreen;
using test::DrawnScreenName;
using test::DrawnScreenTest;
using test::FakeDoor;
using test::Times;

// The yard markers along a goal line's row, and the halfway line between them.
std::vector<Cells> YardMarkers(int row) {
  const char* left[] = {"10", "20", "30", "40"};
  const char* right[] = {"40", "30", "20", "10"};
  std::vector<Cells> cells;
  for (int i = 0; i < 4; ++i) {
    cells.push_back({row, 13 + 7 * i, std::string("◄") + left[i], 15, 2});
    cells.push_back({row, 44 + 7 * i, std::string(right[i]) + "►", 15, 2});
  }
  cells.push_back({row, 40, "║", 14, 2});
  return cells;
}

// HOME and AWAY down the end zones, a letter every other row.
std::vector<Cells> EndZoneWords() {
  const char* home = "HOME";
  const char* away = "AWAY";
  std::vector<Cells> cells;
  for (int i = 0; i < 4; ++i) {
    cells.push_back({7 + 2 * i, 6, std::string(1, home[i]), 5, 2});
    cells.push_back({7 + 2 * i, 74, std::string(1, away[i]), 5, 2});
  }
  return cells;
}

void ShowPoints(Door& d) {
  PrintAt(d, "1500", {.fg = kBoardFieldFg, .bg = kBoardFieldBg},
          {.row = kBoardFiguresRow, .col = kBoardPointsCol, .newline = true});
}

std::vector<DrawnScreen> GameBoardCases() {
  return {
      {.name = "LabelsStandWhereDrawn",
       .draw = DrawGameBoard,
       .cells = test::Join({
           {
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
           },
           YardMarkers(2),
           YardMarkers(19),
           EndZoneWords(),
           test::Down(2, 19, 8, "║", 15, 2),
           test::Down(2, 19, 72, "║", 15, 2),
       })},
      // The goal posts: ┌─ and └─ end at 79, ──┤ at 78.
      {.name = "NeverReachesColumn80",
       .draw = DrawGameBoard,
       .ends = {{1, 8, 75},
                {9, 9, 79},
                {10, 10, 78},
                {11, 11, 79},
                {12, 20, 75},
                {21, 21, 67},
                {22, 23, 0}}},
      {.name = "ArtKeepsItsColoursWithoutColourFlagButFieldsDoNot",
       .draw = DrawGameBoard,
       .colour = false,
       .then = ShowPoints,
       .cells = {{4, 10, "Question:", 4, 2},
                 {2, 13, "◄10", 15, 2},
                 {9, 1, "─┐", 14, 0},
                 {15, 12, "Points:", 11, 2},
                 {15, 19, "1500", 7, 0}}},
  };
}
INSTANTIATE_TEST_SUITE_P(GameBoard, DrawnScreenTest, testing::ValuesIn(GameBoardCases()),
                         DrawnScreenName);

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

}  // namespace
}  // namespace fm

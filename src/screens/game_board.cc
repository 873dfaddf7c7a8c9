// The game board: a green football field seen from above, with yard rulers along both
// sidelines, end zones lettered HOME and AWAY, goal posts at both ends and the labels of the
// question, the choices, the caller's key and figures. The fields are written over it by
// the play (see screens/places.h).
#include <string>
#include <vector>

#include "screens/art.h"
#include "screens/screens.h"

namespace fm {

namespace {

using glyph::kFull;
using glyph::kLowerHalf;
using glyph::kUpperHalf;

constexpr int kRightHalfCol = 41;  // the second piece of a ruler row

// The start of most field rows: the field's edge at column 5, the end zone at 6-7 and the
// goal line at 8.
std::string ZoneAndGoalLine(std::string_view zone) {
  return Cat(Right(4), Sgr("42"), Sp(1), zone);
}
std::string TwoBlocksLine() {
  return ZoneAndGoalLine(Cat(Sgr("0;32"), Glyphs("██"), Sgr("1;37;42"), Glyphs("║")));
}
std::string BlockSpaceLine() {
  return ZoneAndGoalLine(Cat(Sgr("0;32"), Glyphs("█"), Sgr("42"), Sp(1), Sgr("1;37"), Glyphs("║")));
}
std::string LetterSpaceLine(std::string_view letter) {
  return ZoneAndGoalLine(Cat(Sgr("0;35;42"), letter, Sp(1), Sgr("1;37"), Glyphs("║")));
}
std::string LetterBlockLine(std::string_view letter) {
  return ZoneAndGoalLine(
      Cat(Sgr("0;35;42"), letter, Sgr("32;40"), Glyphs("█"), Sgr("1;37;42"), Glyphs("║")));
}

// The end of most field rows: the goal line at 72 and the end zone at 73-75.
std::string GoalLineBlockSpace() {
  return Cat(Sgr("1;37"), Glyphs("║"), Sp(1), Sgr("0;32"), Glyphs("█"), Sgr("42"), Sp(1));
}
std::string GoalLineTwoBlocks() {
  return Cat(Sgr("1;37"), Glyphs("║"), Sgr("0;32"), Glyphs("██"), Sgr("42"), Sp(1));
}

// The yard rulers of rows 2 and 19, left half (columns 5-40) and right half (41-75).
std::string RulerLeft() {
  return Cat(TwoBlocksLine(), Sp(2), Sgr("0;32"), Glyphs("██"), Sgr("1;37;42"), Sp(1), Left(),
             Glyphs("◄"), "10", Sgr("0;32"), Rep(kFull, 3), Sgr("42"), Sp(1), Sgr("1;37"), Sp(1),
             Left(), Glyphs("◄"), "20", Sgr("0;32"), Rep(kFull, 3), Sgr("42"), Sp(1), Sgr("1;37"),
             Sp(1), Left(), Glyphs("◄"), "30", Sgr("0;32"), Rep(kFull, 3), Sgr("42"), Sp(1),
             Sgr("1;37"), Sp(1), Left(), Glyphs("◄"), "40", Sgr("0;32"), Glyphs("█"), Sgr("42"),
             Sp(1), Sgr("40"), Glyphs("█"), Sgr("1;33;42"), Glyphs("║"));
}
std::string RulerRight() {
  return Cat(Sgr("0;32"), Rep(kFull, 3), Sgr("1;37;42"), "40", Sp(1), Left(), Glyphs("►"),
             Sgr("0;32"), Glyphs("██"), Sgr("42"), Sp(2), Sgr("1;37"), "30", Sp(1), Left(),
             Glyphs("►"), Sgr("0;32"), Glyphs("██"), Sgr("42"), Sp(2), Sgr("1;37"), "20", Sp(1),
             Left(), Glyphs("►"), Sgr("0;32"), Glyphs("█"), Sgr("42"), Sp(3), Sgr("1;37"), "10",
             Sp(1), Left(), Glyphs("►"), Sgr("0;32"), Rep(kFull, 3), Sgr("42"), Sp(1), Sgr("1;37"),
             Glyphs("║"), Sgr("0;32"), Glyphs("██"), Sgr("42"), Sp(1));
}

void AddRulerRow(std::vector<ArtRow>& rows, int row) {
  rows.push_back(Art(row, RulerLeft()));
  rows.push_back(ArtRow{{.row = row, .col = kRightHalfCol}, {.fg = 4, .bg = 7}, RulerRight()});
}

std::vector<ArtRow> BoardRows() {
  std::vector<ArtRow> rows;
  rows.push_back(Art(1, Cat(Right(4), Sgr("0;1;30"), Rep(kLowerHalf, 71))));
  AddRulerRow(rows, 2);
  rows.push_back(
      Art(3, Cat(BlockSpaceLine(), Sp(2), Sgr("0;32"), Rep(kFull, 5), Sgr("42"), Sp(23), Sgr("40"),
                 Glyphs("█"), Sgr("42"), Sp(1), Sgr("40"), Glyphs("██"), Sgr("42"), Sp(25),
                 Sgr("40"), Rep(kFull, 3), Sgr("42"), Sp(1), GoalLineBlockSpace())));
  rows.push_back(Art(
      4, Cat(TwoBlocksLine(), Sp(1), Sgr("0;31;42"), "Question:", Sp(53), GoalLineBlockSpace())));
  rows.push_back(
      Art(5, Cat(BlockSpaceLine(), Sp(2), Sgr("0;32"), Rep(kFull, 27), Sgr("42"), Sp(6), Sgr("40"),
                 Rep(kFull, 27), Sgr("42"), Sp(1), Sgr("1;37"), Glyphs("║"), Sp(3))));
  rows.push_back(Art(6, Cat(TwoBlocksLine(), Sp(53), Sgr("0;32"), Rep(kFull, 9), Sgr("42"), Sp(1),
                            Sgr("1;37"), Glyphs("║"), Sgr("0;32"), Glyphs("█"), Sgr("42"), Sp(2))));
  rows.push_back(Art(
      7, Cat(LetterSpaceLine("H"), Sp(2), Sgr("0;32"), Rep(kFull, 13), Sgr("31;42"),
             "Answers:", Sgr("32;40"), Rep(kFull, 20), Sgr("42"), Sp(3), Sgr("40"), Rep(kFull, 16),
             Sgr("42"), Sp(1), Sgr("1;37"), Glyphs("║"), Sp(1), Sgr("0;35;42"), "A", Sp(1))));
  rows.push_back(
      Art(8, Cat(TwoBlocksLine(), Sp(16), Sgr("0;32"), Glyphs("█"), Sgr("31;42"), "(A)", Sp(26),
                 Sgr("32;40"), Rep(kFull, 16), Sgr("42"), Sp(1), GoalLineBlockSpace())));
  rows.push_back(
      Art(9, Cat(Sgr("0;1;33"), Glyphs("─┐"), Sp(2), Sgr("42"), Sp(1), Sgr("0;35;42"), "O",
                 Sgr("32;40"), Glyphs("█"), Sgr("1;37;42"), Glyphs("║"), Sp(16), Sgr("0;32"),
                 Glyphs("█"), Sgr("31;42"), "(B)", Sp(27), Sgr("32;40"), Rep(kFull, 15), Sgr("42"),
                 Sp(1), Sgr("1;37"), Glyphs("║"), Sgr("0;32"), Glyphs("█"), Sgr("35;42"), "W",
                 Sp(1), Right(2), Sgr("1;33;40"), Glyphs("┌─"))));
  rows.push_back(Art(
      10, Cat(Right(1), Sgr("0;1;33"), Glyphs("├──"), Sgr("42"), Sp(1), Sgr("0;32"), Glyphs("██"),
              Sgr("1;37;42"), Glyphs("║"), Sp(16), Sgr("0;32"), Glyphs("█"), Sgr("31;42"), "(C)",
              Sp(26), Sgr("32;40"), Rep(kFull, 16), Sgr("42"), Sp(1), Sgr("1;37"), Glyphs("║"),
              Sgr("0;32"), Glyphs("██"), Sgr("42"), Sp(1), Sgr("1;33;40"), Glyphs("──┤"))));
  rows.push_back(
      Art(11, Cat(Sgr("0;1;33"), Glyphs("─┘"), Sp(2), Sgr("42"), Sp(1), Sgr("0;35;42"), "M",
                  Sgr("32;40"), Glyphs("█"), Sgr("1;37;42"), Glyphs("║"), Sp(16), Sgr("0;32"),
                  Glyphs("█"), Sgr("31;42"), "(D)", Sp(27), Sgr("32;40"), Rep(kFull, 15), Sgr("42"),
                  Sp(1), Sgr("1;37"), Glyphs("║"), Sgr("0;32"), Glyphs("█"), Sgr("35;42"), "A",
                  Sp(1), Right(2), Sgr("1;33;40"), Glyphs("└─"))));
  rows.push_back(Art(12, Cat(TwoBlocksLine(), Sp(16), Sgr("0;32"), Rep(kFull, 27), Sgr("42"), Sp(1),
                             Sgr("40"), Glyphs("█"), Sgr("42"), Sp(1), Sgr("40"), Rep(kFull, 16),
                             Sgr("42"), Sp(1), GoalLineTwoBlocks())));
  rows.push_back(Art(13, Cat(LetterBlockLine("E"), Sp(19), Sgr("0;30;42"), "Make your selection:",
                             Sp(1), Sgr("1;33"), "[ ]", Sgr("0;32"), Glyphs("█"), Sgr("42"), Sp(2),
                             Sgr("40"), Rep(kFull, 16), Sgr("42"), Sp(1), Sgr("1;37"), Glyphs("║"),
                             Sgr("0;32"), Glyphs("█"), Sgr("35;42"), "Y", Sp(1))));
  rows.push_back(Art(14, Cat(TwoBlocksLine(), Sp(47), Sgr("0;32"), Rep(kFull, 6), Sgr("42"), Sp(5),
                             Sgr("40"), Glyphs("█"), Sgr("42"), Sp(1), Sgr("40"), Glyphs("██"),
                             Sgr("42"), Sp(1), GoalLineTwoBlocks())));
  rows.push_back(Art(15, Cat(TwoBlocksLine(), Sp(2), Sgr("0;32"), Glyphs("█"), Sgr("1;36;42"),
                             "Points:", Sp(14), "Percent:", Sp(4), "%", Sp(6), "Score:", Sp(11),
                             Sgr("0;32"), Glyphs("██"), Sgr("42"), Sp(1), GoalLineTwoBlocks())));
  rows.push_back(Art(16, Cat(TwoBlocksLine(), Sp(2), Sgr("0;32"), Glyphs("█"), Sgr("42"), Sp(53),
                             Sgr("40"), Rep(kFull, 6), Sgr("42"), Sp(1), GoalLineTwoBlocks())));
  rows.push_back(Art(17, Cat(BlockSpaceLine(), Sp(2), Sgr("0;32"), Rep(kFull, 7), Sgr("1;36;42"),
                             "Question:", Sp(17), "Title:", Sp(18), Sgr("0;32"), Rep(kFull, 3),
                             Sgr("42"), Sp(1), GoalLineBlockSpace())));
  rows.push_back(Art(18, Cat(TwoBlocksLine(), Sp(2), Sgr("0;32"), Rep(kFull, 27), Sgr("42"), Sp(1),
                             Sgr("40"), Glyphs("█"), Sgr("42"), Sp(1), Sgr("40"), Rep(kFull, 30),
                             Sgr("42"), Sp(1), GoalLineTwoBlocks())));
  AddRulerRow(rows, 19);
  rows.push_back(Art(20, Cat(Right(4), Sgr("0;1;30"), Rep(kUpperHalf, 71))));
  rows.push_back(Art(21, Cat(Right(13), Sgr("0"), "[M]ain Menu", Right(7), "[Q]uit to BBS",
                             Right(7), "[R]efresh Screen")));
  return rows;
}

}  // namespace

void DrawGameBoard(Door& d) {
  static const std::vector<ArtRow> kRows = BoardRows();
  DrawArt(d, kRows);
}

}  // namespace fm

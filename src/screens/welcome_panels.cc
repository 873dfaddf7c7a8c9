// The two panels at the ends of a visit: the new-player panel with its team-name field, and
// the goodbye panel with its thanks and credits.
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "door/door.h"
#include "screens/art.h"
#include "screens/screens.h"

namespace fm {

namespace {

using glyph::kH;
using glyph::kUpperHalf;

// --- New player ---------------------------------------------------------------------------

constexpr size_t kNewPlayerInside = 57;  // columns 13-69

// The new-player rows are placed at column 1 and passed grey on black.
ArtRow NewPlayerRow(int row, std::string text) {
  return ArtRow{{.row = row, .col = 1}, {.fg = 7}, std::move(text)};
}

// The box's bright-white left edge at column 12, then what stands inside it.
std::string NewPlayerLeft() {
  return Cat(Right(11), Sgr("0;1;47"), Glyphs("│"));
}
// The box's black right edge at column 70 and the shadow at 71.
std::string NewPlayerRight() {
  return Cat(Sgr("0;30;47"), Glyphs("│"), Sgr("1;40"), Glyphs("█"));
}

// A yellow text line inside the box starting at screen column first_col.
ArtRow NewPlayerText(int row, int first_col, std::string_view text) {
  std::string line = Sp(first_col - 13) + std::string(text);
  return NewPlayerRow(
      row, Cat(NewPlayerLeft(), Sgr("33"), FitField(line, kNewPlayerInside), NewPlayerRight()));
}

std::vector<ArtRow> NewPlayerRows() {
  std::string blank = Cat(NewPlayerLeft(), Sp(57), NewPlayerRight());
  return {
      NewPlayerRow(
          6, Cat(Right(11), Sgr("0;1;47"), Glyphs("┌"), Rep(kH, 57), Sgr("0;30;47"), Glyphs("┐"))),
      NewPlayerRow(7, Cat(NewPlayerLeft(), Sp(19), Sgr("34"), "N e w   P l a y e r", Sp(19),
                          NewPlayerRight())),
      NewPlayerRow(8, blank),
      NewPlayerText(9, 18, "The program has detected that you are a new player."),
      NewPlayerText(10, 14, "You will be asked a series of sports related questions."),
      NewPlayerText(11, 14, "Answer these questions correctly and you will be the"),
      NewPlayerText(12, 14, "owner of your football team.  Please enter the name of"),
      NewPlayerText(13, 14, "the football team you will be playing for ownership."),
      NewPlayerRow(14, blank),
      NewPlayerRow(15, Cat(NewPlayerLeft(), Sp(15), Sgr("0;31;47"), "[", Sp(25), "]", Sp(15),
                           Sgr("30"), Glyphs("│"), Sgr("1;40"), Glyphs("█"))),
      NewPlayerRow(16, blank),
      NewPlayerRow(17, Cat(Right(11), Sgr("0;1;47"), Glyphs("└"), Sgr("0;30;47"), Rep(kH, 57),
                           Glyphs("┘"), Sgr("1;40"), Glyphs("█"))),
      NewPlayerRow(18, Cat(Right(13), Sgr("0;1;30"), Rep(kUpperHalf, 58))),
  };
}

// --- Goodbye ------------------------------------------------------------------------------

constexpr size_t kInnerBoxWidth = 33;  // columns 24-56
constexpr size_t kOuterBoxWidth = 45;  // columns 18-62

// Our credits: the line above the panel, two lines in the inner box, one in the outer box.
constexpr std::string_view kCreditAbove = "Fieldmark - a sports trivia door";
constexpr std::string_view kCreditInner1 = "Fieldmark  Version 2.4";
constexpr std::string_view kCreditInner2 = "Come back and climb the ladder!";
constexpr std::string_view kCreditOuter = "See you on the field again soon!";

// The outer box's black left edge at 17 and the inner box's bright-white left edge at 23.
std::string OuterLeftInnerLeft() {
  return Cat(Right(16), Sgr("0;30;47"), Glyphs("│"), Sp(5), Sgr("1;37"), Glyphs("│"));
}
// The outer box's bright-white right edge at 63 and the shadow at 64.
std::string OuterRight() {
  return Cat(Sgr("1;37"), Glyphs("│"), Sgr("30;40"), Glyphs("█"));
}

ArtRow InnerBoxRow(int row, const std::string& inside) {
  return Art(row, Cat(OuterLeftInnerLeft(), inside, Glyphs("│"), Sp(5), OuterRight()));
}

ArtRow InnerCreditRow(int row, std::string_view credit) {
  return InnerBoxRow(row, Cat(Sgr("0;31;47"), CentreIn(credit, kInnerBoxWidth), Sgr("30")));
}

std::vector<ArtRow> GoodbyeRows() {
  std::string inner_blank = Cat(Sp(33), Sgr("0;30;47"));
  return {
      ArtRow{{.row = 4, .centre = true}, {.fg = 15}, std::string(kCreditAbove)},
      Art(7, Cat(Right(16), Sgr("0;30;47"), Glyphs("┌"), Rep(kH, 45), Sgr("1;37"), Glyphs("┐"))),
      Art(8, Cat(Right(16), Sgr("0;30;47"), Glyphs("│"), Sp(5), Sgr("1;37"), Glyphs("┌"),
                 Rep(kH, 33), Sgr("0;30;47"), Glyphs("┐"), Sp(5), OuterRight())),
      InnerBoxRow(9, Cat(Sp(6), Sgr("33"), "Thank you for playing!", Sp(5), Sgr("0;30;47"))),
      InnerBoxRow(10, inner_blank),
      InnerCreditRow(11, kCreditInner1),
      InnerCreditRow(12, kCreditInner2),
      InnerBoxRow(13, inner_blank),
      Art(14, Cat(Right(16), Sgr("0;30;47"), Glyphs("│"), Sp(5), Sgr("1;37"), Glyphs("└"),
                  Sgr("0;30;47"), Rep(kH, 33), Glyphs("┘"), Sp(5), OuterRight())),
      Art(15, Cat(Right(16), Sgr("0;30;47"), Glyphs("│"), CentreIn(kCreditOuter, kOuterBoxWidth),
                  OuterRight())),
      Art(16, Cat(Right(16), Sgr("0;30;47"), Glyphs("└"), Sgr("1;37"), Rep(kH, 45), Glyphs("┘"),
                  Sgr("30;40"), Glyphs("█"))),
      ArtRow{{.row = 17, .col = 19}, {.fg = 8}, Rep(kUpperHalf, 46)},
  };
}

}  // namespace

void DrawNewPlayerPanel(Door& d) {
  static const std::vector<ArtRow> kRows = NewPlayerRows();
  ClearScreen(d, 0);
  DrawArt(d, kRows);
}

void DrawGoodbyePanel(Door& d) {
  static const std::vector<ArtRow> kRows = GoodbyeRows();
  DrawArt(d, kRows);
}

}  // namespace fm

// The panels of the ownership story: the new-Owner plaque with its congratulations, and the
// frame and column headings of the Owner's list.
#include <string>
#include <string_view>
#include <vector>

#include "screens/art.h"
#include "screens/screens.h"

namespace fm {

namespace {

using glyph::kH;
using glyph::kLowerHalf;
using glyph::kUpperHalf;

// --- New Owner ----------------------------------------------------------------------------

// The plaque's bright-white left edge at column 14; grey blocks or a black gap follow it.
std::string PlaqueRim() {
  return Cat(Right(13), Sgr("0;1"), Glyphs("█"));
}
std::string PlaqueLetters(std::string_view letters) {
  return Cat(PlaqueRim(), Sgr("0"), Glyphs("██"), Sgr("47"), Sp(1), Sgr("30"), Glyphs(letters));
}
// The plaque's right end: grey blocks (rows 3-4) or the letters' last columns (rows 5-6),
// and the dark-grey edge at column 69.
std::string PlaqueBlocksEnd() {
  return Cat(Sgr("37;40"), Rep(glyph::kFull, 3), Sgr("47"), Sp(2), Sgr("1;30;40"), Glyphs("█"));
}
std::string PlaqueEdgeEnd() {
  return Cat(Sp(2), Sgr("1;40"), Glyphs("█"));
}

ArtRow Congratulation(int row, std::string_view text) {
  return Art(row, Cat(Right(15), Sgr("0;1;36"), text));
}

std::vector<ArtRow> NewOwnerRows() {
  return {
      Art(2, Cat(Right(13), Sgr("0;1;47"), Glyphs("█"), Rep(kUpperHalf, 54), Sgr("30;40"),
                 Glyphs("█"))),
      Art(3, Cat(PlaqueRim(), Sgr("0"), Glyphs("█"), Sgr("47"), Sp(2), Sgr("30"), Glyphs("╓──╖"),
                 Sp(2), Glyphs("┬"), Sp(14), Glyphs("╓"), Rep(kH, 5), Glyphs("┐"), Sp(18),
                 PlaqueBlocksEnd())),
      Art(4, Cat(PlaqueLetters("║"), Sp(2), Glyphs("║"), Sp(2), Glyphs("│"), Sp(14), Glyphs("║"),
                 Sp(5), Glyphs("│"), Sp(18), PlaqueBlocksEnd())),
      Art(5,
          Cat(PlaqueLetters("║"), Sp(2), Glyphs("║"), Sp(2), Glyphs("│"), Sp(1), Glyphs("╥──┐"),
              Sp(1), Glyphs("╥"), Sp(1), Glyphs("╥"), Sp(1), Glyphs("┬"), Sp(3), Glyphs("║"), Sp(5),
              Glyphs("│"), Sp(1), Glyphs("╥"), Sp(1), Glyphs("╥"), Sp(1), Glyphs("┬"), Sp(1),
              Glyphs("╓──┐"), Sp(1), Glyphs("╥──┐"), Sp(1), Glyphs("╥──┐"), PlaqueEdgeEnd())),
      Art(6, Cat(PlaqueLetters("║"), Sp(2), Glyphs("║"), Sp(2), Glyphs("│"), Sp(1), Glyphs("╟─"),
                 Sp(3), Glyphs("║"), Sp(1), Glyphs("║"), Sp(1), Glyphs("│"), Sp(3), Glyphs("║"),
                 Sp(5), Glyphs("│"), Sp(1), Glyphs("║"), Sp(1), Glyphs("║"), Sp(1), Glyphs("│"),
                 Sp(1), Glyphs("║"), Sp(2), Glyphs("│"), Sp(1), Glyphs("╟─"), Sp(3), Glyphs("╟─┬┘"),
                 PlaqueEdgeEnd())),
      Art(7, Cat(PlaqueRim(), Sgr("0;47"), Glyphs("█"), Sgr("40"), Glyphs("█"), Sgr("47"), Sp(1),
                 Sgr("30"), Glyphs("╨"), Sp(2), Glyphs("╙──┘"), Sp(1), Glyphs("╨──┘"), Sp(1),
                 Glyphs("╙─╨─┘"), Sp(3), Glyphs("╙"), Rep(kH, 5), Glyphs("┘"), Sp(1),
                 Glyphs("╙─╨─┘"), Sp(1), Glyphs("╨"), Sp(2), Glyphs("┴"), Sp(1), Glyphs("╨──┘"),
                 Sp(1), Glyphs("╨"), Sgr("37;40"), Glyphs("█"), Sgr("30;47"), Glyphs("┴"), Sp(3),
                 Sgr("1;40"), Glyphs("█"))),
      Art(8, Cat(PlaqueRim(), Sgr("0;47"), Glyphs("█"), Sgr("40"), Glyphs("█"), Sgr("47"), Sp(48),
                 Sgr("40"), Glyphs("██"), Sgr("47"), Sp(1), Sgr("40"), Glyphs("█"), Sgr("1;30"),
                 Glyphs("█"))),
      Art(9, Cat(Right(13), Sgr("0;1"), Glyphs("█"), Sgr("30;47"), Rep(kLowerHalf, 54), Sgr("40"),
                 Glyphs("█"))),
      Congratulation(12, "Congratulations!  You are now the new Owner.  You"),
      Congratulation(13, "will only be allowed to answer 10 questions a day."),
      Congratulation(14, "Well, we want other players to have a fair chance."),
      Congratulation(15, "You really do know your sports trivia.  Enjoy your"),
      Congratulation(16, "position.  Remember, you can lose your title in"),
      Congratulation(17, "two ways.  One, if you decide to answer your 10"),
      Congratulation(18, "questions and your score falls to a lower level."),
      Congratulation(19, "Two, another player aquires a higher score then you."),
      Congratulation(20, "Good Luck!"),
  };
}

// --- Owner's list frame -------------------------------------------------------------------

// The frame's black left edge at column 2 and the gap before the inner box.
std::string ListFrameLeft() {
  return Cat(Right(1), Sgr("0;30;47"), Glyphs("│"), Sp(16));
}
// The gap after the inner box, the frame's bright-white right edge at 79 and the shadow at 80.
std::string ListFrameRight() {
  return Cat(Sp(15), Glyphs("│"), Sgr("30;40"), Glyphs("█"));
}

std::vector<ArtRow> OwnerListRows() {
  return {
      Art(1, Cat(Right(1), Sgr("0;30;47"), Glyphs("┌"), Rep(kH, 21), Glyphs("┤"), Sp(1), Sgr("31"),
                 "T h e   O w n e r ' s   L i s t", Sp(1), Sgr("30"), Glyphs("├"), Rep(kH, 20),
                 Sgr("1;37"), Glyphs("┐"))),
      Art(2, Cat(ListFrameLeft(), Glyphs("┌"), Rep(kH, 43), Sgr("1;37"), Glyphs("┐"),
                 ListFrameRight())),
      Art(3, Cat(ListFrameLeft(), Glyphs("│"), Sp(1), Sgr("1;36"), "Owner:", Sp(36), Sgr("37"),
                 Glyphs("│"), ListFrameRight())),
      Art(4, Cat(ListFrameLeft(), Glyphs("└"), Sgr("1;37"), Rep(kH, 43), Glyphs("┘"),
                 ListFrameRight())),
      Art(5, Cat(Right(1), Sgr("0;30;47"), Glyphs("└"), Sgr("1;37"), Rep(kH, 76), Glyphs("┘"),
                 Sgr("30;40"), Glyphs("█"))),
      ArtRow{{.row = 6, .col = 3}, {.fg = 8}, Rep(kUpperHalf, 78)},
      ArtRow{{.row = 7, .col = 1},
             {.fg = 14},
             Cat(Sgr("0;1;33"), "Name", Right(22), "  Acquired   Days Per% Score   Team")},
  };
}

}  // namespace

void DrawNewOwnerPanel(Door& d) {
  static const std::vector<ArtRow> kRows = NewOwnerRows();
  DrawArt(d, kRows);
}

void DrawOwnerListFrame(Door& d) {
  static const std::vector<ArtRow> kRows = OwnerListRows();
  DrawArt(d, kRows);
}

}  // namespace fm

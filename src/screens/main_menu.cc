// The main menu: a bright-blue frame around a grey panel that holds the menu's title, its
// entries and the selection field.
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "screens/art.h"
#include "screens/screens.h"

namespace fm {

namespace {

using glyph::kFull;
using glyph::kH;
using glyph::kLowerHalf;
using glyph::kUpperHalf;

constexpr size_t kEntryWidth = 27;  // columns 29-55 of the panel

// Every row but the frame's top and bottom: the frame's left edge and the panel's left side.
std::string FrameLeft() {
  return Cat(Right(13), Sgr("0;1;34"), Glyphs("├"), Rep(kH, 7));
}

// The panel's bright-white left side and its dark-grey shadow, columns 22-25.
std::string PanelLeft() {
  return Cat(FrameLeft(), Sgr("37;47"), Glyphs("█"), Sp(2), Sgr("30;40"), Glyphs("█"));
}

// The panel's right side (column 56 drawn in the colour then set), its grey rim and the
// frame's right edge, columns 56-66.
std::string PanelRight() {
  return Cat(Glyphs("█"), Sp(1), Sgr("0;47"), Glyphs("█"), Sgr("34;40"), Rep(kH, 3), Sgr("1"),
             Rep(kH, 4), Glyphs("┤"));
}

// [key]rest in red, bright cyan and yellow on grey, padded to the entry's width; an entry
// without a key is blank.
std::string Entry(std::string_view key, std::string_view rest) {
  if (key.empty()) return Sp(kEntryWidth);
  return Cat(Sgr("0;31;47"), "[", Sgr("1;36"), key, Sgr("0;31;47"), "]", Sgr("1;33"),
             FitField(rest, kEntryWidth - 3));
}

ArtRow EntryRow(int row, std::string_view key, std::string_view rest) {
  return Art(row, Cat(PanelLeft(), Sgr("47"), Sp(3), Entry(key, rest), Sgr("37"), PanelRight()));
}

ArtRow BlankPanelRow(int row) {
  return Art(row, Cat(PanelLeft(), Sgr("0;47"), Rep(kFull, 3), Sp(23), Rep(kFull, 4), Sgr("1"),
                      PanelRight()));
}

std::vector<ArtRow> MenuRows() {
  return {
      Art(3, Cat(Right(13), Sgr("0;1;34"), Glyphs("┌"), Rep(kH, 51), Glyphs("┐"))),
      Art(4, Cat(FrameLeft(), Rep(kH, 44), Glyphs("┤"))),
      Art(5, Cat(FrameLeft(), Sgr("37;47"), Glyphs("█"), Rep(kUpperHalf, 36), Sgr("34;40"),
                 Rep(kH, 7), Glyphs("┤"))),
      Art(6, Cat(PanelLeft(), Sgr("47"), Rep(kUpperHalf, 30), Sgr("37"), PanelRight())),
      Art(7, Cat(PanelLeft(), Sgr("0;47"), Rep(kFull, 6), Sp(1), Sgr("1;34"), "M a i n  M e n u",
                 Sp(4), Sgr("0;47"), Rep(kFull, 3), Sgr("1"), PanelRight())),
      BlankPanelRow(8),
      EntryRow(9, "P", "lay Fieldmark"),
      EntryRow(10, "I", "nstructions"),
      EntryRow(11, "H", "igh scores"),
      EntryRow(12, "L", "ist Owners"),
      EntryRow(13, "S", "ysop's settings"),
      EntryRow(14, "", ""),
      EntryRow(15, "Q", "uit back to the BBS"),
      BlankPanelRow(16),
      Art(17, Cat(PanelLeft(), Sgr("47"), Sp(3), Sgr("0;30;47"), "Make your selection: ", Sgr("31"),
                  "[ ]", Sp(3), Sgr("1;37"), PanelRight())),
      Art(18, Cat(PanelLeft(), Sgr("37;47"), Rep(kLowerHalf, 30), PanelRight())),
      Art(19, Cat(FrameLeft(), Sgr("37"), Glyphs("▀"), Sgr("0;30;47"), Rep(kLowerHalf, 36),
                  Sgr("34;40"), Rep(kH, 3), Sgr("1"), Rep(kH, 4), Glyphs("┤"))),
      Art(20, Cat(FrameLeft(), Rep(kH, 2), Sgr("0;34"), Rep(kH, 38), Sgr("1"), Rep(kH, 4),
                  Glyphs("┤"))),
      Art(21, Cat(Right(13), Sgr("0;1;34"), Glyphs("└"), Rep(kH, 51), Glyphs("┘"))),
  };
}

}  // namespace

void DrawMainMenu(Door& d) {
  static const std::vector<ArtRow> kRows = MenuRows();
  DrawArt(d, kRows);
}

}  // namespace fm

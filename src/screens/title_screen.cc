// The title screen: a football helmet seen from the front between two columns of large
// letters spelling the door's name, with the tag lines and the version below.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "screens/art.h"
#include "screens/screens.h"

namespace fm {

namespace {

using glyph::kFull;
using glyph::kLowerHalf;
using glyph::kUpperHalf;

constexpr int kRightLettersCol = 62;

// Nine letters go into two columns of four slots (rows 1-5, 6-8, 9-11, 12-14). F and I
// share the tall first slot on the left, where a one-column I fits beside the F, so the
// left column reads FIELD and the right one MARK: the name splits where its two words meet.
// The left letters end at column 19 and start where each row's margin puts them (column 14
// in rows 1-5, 16 below, 17 in row 10, hence the narrower L); the right ones fill 62-66.
struct Letters {
  int margin_col;
  std::string_view left;
  std::string_view right;
};

constexpr std::array<Letters, 14> kLetters = {{
    {14, "╓─── ╥", "╓┐ ┌╖"},  // F I    M
    {14, "║    ║", "║└┬┘║"},
    {14, "╟──  ║", "║ ┴ ║"},
    {14, "║    ║", "║   ║"},
    {14, "╨    ╨", "╨   ╨"},
    {16, "╓───", "╓───┐"},  // E      A
    {16, "╟──", "╟───┤"},
    {16, "╙───", "╨   ┴"},
    {16, " ╥", "╓───┐"},  // L      R
    {17, "║", "╟──┬┘"},
    {16, " ╙──", "╨  ┴"},
    {16, "╥──┐", "╥   ┬"},  // D      K
    {16, "║  │", "╟──┬┘"},
    {16, "╨──┘", "╨  └┐"},
}};

// The helmet shell (rows 1-8) and the upper face mask (rows 9-14) between the letters:
// first and last column, and the pieces.
struct Middle {
  int first_col;
  int last_col;
  std::string pieces;
};

std::vector<Middle> HelmetAndMask() {
  std::string bar_gap16 =
      Cat(Sgr("30"), Glyphs("█"), Right(16), Sgr("0"), Glyphs("█"), Right(16), Glyphs("█"));
  std::string bar_gap15 =
      Cat(Sgr("30"), Glyphs("█"), Right(15), Sgr("0"), Glyphs("█"), Right(15), Glyphs("█"));
  return {
      {35, 45,
       Cat(Sgr("0;32"), Rep(kLowerHalf, 3), Sgr("1;42"), Glyphs("▄█"), Sgr("37"), Glyphs("█"),
           Sgr("32"), Glyphs("██"), Sgr("40"), Rep(kLowerHalf, 3))},
      {31, 49,
       Cat(Sgr("0;32"), Glyphs("▄▄"), Sgr("1;42"), Rep(kLowerHalf, 4), Sgr("40"), Glyphs("██"),
           Sgr("0;42"), Glyphs("█"), Sgr("1"), Glyphs("██"), Sgr("32"), Rep(kFull, 6), Sgr("40"),
           Glyphs("▄▄"))},
      {28, 52,
       Cat(Sgr("0;32"), Glyphs("▄"), Rep(kFull, 3), Sgr("1;42"), Glyphs("▄"), Sgr("47"),
           Rep(kFull, 4), Sgr("40"), Glyphs("█"), Sgr("0;32;42"), Glyphs("█"), Sgr("37"),
           Glyphs("█"), Sgr("1"), Glyphs("██"), Sgr("32"), Rep(kFull, 8), Sgr("40"),
           Glyphs("██▄"))},
      {26, 54,
       Cat(Sgr("0;32"), Glyphs("▄"), Rep(kFull, 4), Sgr("1;42"), Glyphs("▄"), Sgr("47"),
           Rep(kFull, 5), Sgr("0;32;42"), Glyphs("██"), Sgr("37"), Glyphs("█"), Sgr("1"),
           Glyphs("██"), Sgr("32"), Rep(kFull, 6), Sgr("0;32;42"), Glyphs("█"), Sgr("40"),
           Glyphs("█"), Sgr("1;42"), Rep(kFull, 3), Sgr("40"), Glyphs("█▄"))},
      {25, 55,
       Cat(Sgr("0;32"), Rep(kFull, 5), Sgr("1"), Rep(kFull, 3), Sgr("47"), Rep(kFull, 3),
           Sgr("0;32;42"), Rep(kFull, 3), Sgr("37"), Glyphs("█"), Sgr("40"), Glyphs("█"),
           Sgr("1;42"), Glyphs("█"), Sgr("32"), Rep(kFull, 8), Sgr("0;32"), Glyphs("█"), Sgr("1"),
           Glyphs("█"), Sgr("42"), Rep(kFull, 3), Sgr("40"), Glyphs("█"))},
      {24, 56,
       Cat(Sgr("0;32"), Glyphs("██"), Sgr("1"), Glyphs("█"), Sgr("0;32"), Rep(kFull, 4),
           Sgr("1;42"), Rep(kFull, 3), Sgr("0;32;42"), Glyphs("█▄"), Sgr("37"), Rep(kLowerHalf, 3),
           Glyphs("█"), Sgr("40"), Glyphs("█"), Sgr("1;42"), Glyphs("█"), Rep(kLowerHalf, 3),
           Sgr("32"), Rep(kFull, 6), Sgr("0;32"), Glyphs("█"), Sgr("42"), Glyphs("█"), Sgr("1"),
           Rep(kFull, 3), Sgr("40"), Glyphs("█"))},
      {23, 57,
       Cat(Sgr("0;32"), Rep(kFull, 12), Sgr("37;42"), Glyphs("█"), Sgr("40"), Rep(kFull, 4),
           Sgr("1;47"), Glyphs("▄"), Sgr("40"), Glyphs("█"), Sgr("42"), Rep(kFull, 4), Sgr("32"),
           Rep(kFull, 11), Sgr("40"), Glyphs("█"))},
      {23, 57,
       Cat(Sgr("0;32"), Glyphs("█"), Sgr("1;30;42"), Glyphs("▄"), Rep(kUpperHalf, 10), Sgr("47"),
           Rep(kUpperHalf, 5), Sgr("0"), Glyphs("█"), Sgr("1;47"), Rep(kLowerHalf, 5),
           Sgr("0;32;47"), Rep(kLowerHalf, 8), Sgr("1"), Glyphs("▄▄▀"), Sgr("40"), Glyphs("█"))},
      {23, 57,
       Cat(Sgr("30"), Glyphs("█"), Sgr("0;32"), Rep(kUpperHalf, 16), Sgr("37"), Glyphs("█"),
           Sgr("1;32"), Rep(kUpperHalf, 16), Sgr("0"), Glyphs("█"))},
      {23, 57, bar_gap16},
      {23, 57, bar_gap16},
      {24, 56, bar_gap15},
      {24, 56, bar_gap15},
      {24, 56,
       Cat(Sgr("30"), Glyphs("█▀"), Rep(kLowerHalf, 14), Sgr("0"), Glyphs("█"), Rep(kLowerHalf, 14),
           Glyphs("▀█"))},
  };
}

// Rows 1-14: the left letters, the helmet or mask, the right letters, each run placed by a
// cursor move from where the previous one ended. Below row 8 the mask's grey has reset the
// brightness, so the right letters turn it on again.
ArtRow LetterRow(int row, const Letters& letters, const Middle& middle) {
  std::string left = Glyphs(letters.left);
  int left_end = letters.margin_col + static_cast<int>(left.size());  // first free column
  return Art(row, Cat(Right(letters.margin_col - 1), Sgr("0;1;33"), left,
                      Right(middle.first_col - left_end), middle.pieces,
                      Right(kRightLettersCol - middle.last_col - 1), Sgr(row <= 8 ? "33" : "1;33"),
                      Glyphs(letters.right)));
}

std::vector<ArtRow> TitleRows() {
  std::vector<Middle> middle = HelmetAndMask();
  std::vector<ArtRow> rows;
  for (int r = 1; r <= 14; ++r) rows.push_back(LetterRow(r, kLetters[r - 1], middle[r - 1]));
  rows.push_back(Art(15, Cat(Right(23), Sgr("0;1;30"), Glyphs("█"), Right(6), Glyphs("█"), Right(8),
                             Sgr("0"), Glyphs("█"), Right(8), Glyphs("█"), Right(6), Glyphs("█"))));
  rows.push_back(
      Art(16, Cat(Right(1), Sgr("0;1;36"), "Test your knowledge", Sp(4), Sgr("30"), Glyphs("█"),
                  Right(5), Glyphs("█"), Right(8), Sgr("47"), Glyphs("▄"), Right(8), Sgr("0"),
                  Glyphs("█"), Right(5), Glyphs("█"), Right(9), Sgr("1;36"), "Version")));
  rows.push_back(
      Art(17, Cat(Right(2), Sgr("0;1;36"), "of sports trivia.", Right(6), Sgr("30"), Glyphs("▀▄"),
                  Sp(3), Glyphs("▀▄"), Right(7), Glyphs("█"), Right(7), Glyphs("▄▀"), Sp(3),
                  Glyphs("▄"), Sgr("0"), Glyphs("▀"), Right(12), Sgr("1;36"), "2.4")));
  rows.push_back(Art(18, Cat(Right(27), Sgr("0;1;30"), Rep(kUpperHalf, 25))));
  return rows;
}

}  // namespace

void DrawTitleScreen(Door& d) {
  static const std::vector<ArtRow> kRows = TitleRows();
  DrawArt(d, kRows);
}

}  // namespace fm

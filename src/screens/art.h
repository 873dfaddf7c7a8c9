// Screens as data: a panel is a table of art rows, each a row of text carrying its own ANSI
// colour and cursor sequences, and one function walks a table and sends each row with
// PrintAt. Pieces are built with the small helpers below so a table reads like its picture.
#ifndef FIELDMARK_SCREENS_ART_H_
#define FIELDMARK_SCREENS_ART_H_

#include <span>
#include <string>
#include <string_view>

namespace fm {

struct Door;

struct ArtRow {
  int row;
  int col;  // 0 keeps the current column
  int fg;
  int bg;
  std::string text;
};

// Sends every row: PrintAt(text, fg, bg, 0, 0, row, col, newline 1, 0, 0, 0).
void DrawArt(Door& d, std::span<const ArtRow> rows);

// ESC "[" codes "m"
std::string Sgr(std::string_view codes);
// ESC "[" n "C"
std::string Right(int n);
// n copies of the CP437 byte b (n copies of a space for Sp).
std::string Rep(unsigned char b, int n);
std::string Sp(int n);

// CP437 glyphs used by the art.
namespace glyph {
inline constexpr char kH = '\xc4';        // ─
inline constexpr char kV = '\xb3';        // │
inline constexpr char kTopLeft = '\xda';  // ┌
inline constexpr char kTopRight = '\xbf'; // ┐
inline constexpr char kBottomLeft = '\xc0';   // └
inline constexpr char kBottomRight = '\xd9';  // ┘
inline constexpr char kTeeRight = '\xc3';     // ├
inline constexpr char kTeeLeft = '\xb4';      // ┤
inline constexpr char kTeeDown = '\xc2';      // ┬
inline constexpr char kTeeUp = '\xc1';        // ┴
inline constexpr char kDoubleV = '\xba';      // ║
inline constexpr char kFull = '\xdb';         // █
inline constexpr char kUpperHalf = '\xdf';    // ▀
inline constexpr char kLowerHalf = '\xdc';    // ▄
}  // namespace glyph

}  // namespace fm

#endif  // FIELDMARK_SCREENS_ART_H_

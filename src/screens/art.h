// Screens as data: a panel is a table of art rows, each a row of text carrying its own ANSI
// colour and cursor sequences, and one function walks a table and sends each row with
// PrintAt. Pieces are built with the small helpers below so a table reads like its picture.
#ifndef FIELDMARK_SCREENS_ART_H_
#define FIELDMARK_SCREENS_ART_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/ansi.h"
#include "door/print_style.h"

namespace fm {

struct Door;

// One row of a panel: where it goes (a column of 0 keeps the current one), its colours
// before its own sequences, and its text.
struct ArtRow {
  Place place;
  Style style;
  std::string text;
};

// Sends every row with PrintAt at its place, each with a line break after it.
void DrawArt(Door& d, std::span<const ArtRow> rows);

// The usual art row: drawn from the current column (1 after the previous row's line break)
// with red on grey, which never shows because the row sets its own colours first.
ArtRow Art(int row, std::string text);

// n copies of the CP437 byte b (n copies of a space for Sp).
std::string Rep(unsigned char b, int n);
std::string Sp(int n);
// Glyphs written in UTF-8 (box drawing, blocks, arrows, plain text) as CP437 bytes, so a
// run like "╙─╨─┘" can stand in a table as it looks. A character CP437 lacks is a mistake
// in a table and throws std::invalid_argument.
std::string Glyphs(std::string_view utf8);
// text with spaces before and after it to fill width columns, the spaces before it one
// fewer when they cannot be even (a text longer than width is cut).
std::string CentreIn(std::string_view text, size_t width);

// The pieces of a row sent one after another: strings, texts and single glyph bytes.
namespace art_detail {
inline void Append(std::string& s, char c) {
  s += c;
}
inline void Append(std::string& s, std::string_view v) {
  s += v;
}
}  // namespace art_detail

template <typename... Pieces>
std::string Cat(const Pieces&... pieces) {
  std::string s;
  (art_detail::Append(s, pieces), ...);
  return s;
}

// CP437 glyphs used by the art.
namespace glyph {
inline constexpr char kH = '\xc4';            // ─
inline constexpr char kV = '\xb3';            // │
inline constexpr char kTopLeft = '\xda';      // ┌
inline constexpr char kTopRight = '\xbf';     // ┐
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
inline constexpr char kArrowRight = '\x10';   // ►
inline constexpr char kArrowLeft = '\x11';    // ◄
}  // namespace glyph

}  // namespace fm

#endif  // FIELDMARK_SCREENS_ART_H_

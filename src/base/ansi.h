// The ECMA-48 sequences the door sends to the caller and the console and writes into its
// bulletins, built in one place: cursor position, cursor forward and back, graphic
// rendition, erase display and line, the scrolling region, cursor save and restore, and the
// cursor-position request. Sends nothing itself.
#ifndef FIELDMARK_BASE_ANSI_H_
#define FIELDMARK_BASE_ANSI_H_

#include <string>
#include <string_view>

namespace fm {

inline constexpr char kAnsiReset[] = "\x1b[0m";        // every attribute off
inline constexpr char kAnsiClearScreen[] = "\x1b[2J";  // erase the whole display
inline constexpr char kAnsiHome[] = "\x1b[H";          // cursor to row 1, column 1
inline constexpr char kAnsiEraseLine[] = "\x1b[K";     // erase to the end of the line
inline constexpr char kAnsiLeft[] = "\x1b[D";          // one column back
inline constexpr char kAnsiAskPosition[] = "\x1b[6n";  // the terminal answers ESC [ r ; c R
inline constexpr char kAnsiSaveCursor[] =
    "\x1b"
    "7";  // position and attributes
inline constexpr char kAnsiRestoreCursor[] =
    "\x1b"
    "8";
inline constexpr char kAnsiWholeScreenScrolls[] = "\x1b[r";  // no scrolling region

// ESC "[" row ";" col "f"
std::string CursorTo(int row, int col);
// ESC "[" codes "m"
std::string Sgr(std::string_view codes);
// ESC "[" n "C"; n must be at least 1 (ESC[0C would still move one column), else it throws
// std::invalid_argument: a fault of the table or caller that asks for it.
std::string Right(int n);
// ESC "[D": one column back, so the next glyph replaces the one just drawn.
std::string Left();
// ESC "[" top ";" bottom "r": only rows top to bottom scroll.
std::string ScrollRegion(int top, int bottom);

}  // namespace fm

#endif  // FIELDMARK_BASE_ANSI_H_

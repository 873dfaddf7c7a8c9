// A grid of character cells as the door's own output draws it: the one interpreter of that
// output, under the console's copy of the game screen (door/shadow_screen.h) and the scores
// page's HTML of a bulletin (the sysop tool). It acts on what the toolkit, the panels and the
// bulletins send: printable bytes, wrapping at the right edge as terminals do (the next byte
// after the last column goes to the next row), CR, LF, BS, TAB and FF; cursor position and
// movement (CSI H f A B C D), erase display and line (J K, erased cells taking the current
// colours), colours, bold and blink (m), cursor save and restore (ESC 7 and 8, CSI s and u),
// and the scrolling-region reset (CSI r) as a move home. Every other sequence and NUL and BEL
// leave it as it is; other control bytes take a cell like text.
#ifndef FIELDMARK_BASE_SCREEN_GRID_H_
#define FIELDMARK_BASE_SCREEN_GRID_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/ansi_reader.h"

namespace fm {

struct CellStyle {
  int8_t fg = 7;  // ANSI colour order 0-7
  int8_t bg = 0;
  bool bold = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

struct ScreenCell {
  char ch = ' ';
  CellStyle style;
  bool drawn = false;  // a byte was put here since the cell was last erased
};

// rows and cols from 1 to kMaxScreenRows and kMaxScreenCols; a line feed on row scroll_rows
// scrolls rows 1 to scroll_rows and leaves the rows below it alone.
struct ScreenShape {
  int rows = 25;
  int cols = 80;
  int scroll_rows = 25;
};

inline constexpr int kMaxScreenRows = 200;
inline constexpr int kMaxScreenCols = 256;

struct ScreenGrid {
  // A shape out of range is taken at the nearest size that is in it.
  explicit ScreenGrid(ScreenShape wanted);

  ScreenShape shape;
  std::vector<ScreenCell> cells;  // row after row
  int row = 1;                    // the cursor, 1-based
  int col = 1;
  bool wrap_pending = false;  // the last column was just written
  CellStyle pen;              // the style of what is written and erased next
  int saved_row = 1;
  int saved_col = 1;
  CellStyle saved_pen;
  AnsiReader reader;  // the sequence being read
  // Given each row that scrolls off the top, before it goes; without it the row is lost.
  std::function<void(std::span<const ScreenCell>)> on_scroll_off;
};

void FeedScreen(ScreenGrid& g, std::string_view cp437);
// The cell at row r, column c (1-based, within the shape).
const ScreenCell& CellAt(const ScreenGrid& g, int r, int c);
// Row r's cells, column 1 first.
std::span<const ScreenCell> RowCells(const ScreenGrid& g, int r);

}  // namespace fm

#endif  // FIELDMARK_BASE_SCREEN_GRID_H_

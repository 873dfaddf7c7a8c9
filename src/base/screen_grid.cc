#include "base/screen_grid.h"

#include <algorithm>

namespace fm {

namespace {

ScreenShape Bounded(ScreenShape s) {
  s.rows = std::clamp(s.rows, 1, kMaxScreenRows);
  s.cols = std::clamp(s.cols, 1, kMaxScreenCols);
  s.scroll_rows = std::clamp(s.scroll_rows, 1, s.rows);
  return s;
}

// Where row r, column c (1-based) is in the cells.
size_t CellIndex(const ScreenShape& s, int r, int c) {
  return static_cast<size_t>(r - 1) * static_cast<size_t>(s.cols) + static_cast<size_t>(c - 1);
}

ScreenCell& MutableCell(ScreenGrid& g, int r, int c) {
  return g.cells[CellIndex(g.shape, r, c)];
}

// Erased cells take the current colours, as terminals do.
void EraseCells(ScreenGrid& g, int r1, int c1, int r2, int c2) {
  const ScreenCell blank{' ', g.pen, false};
  for (int r = r1; r <= r2; ++r)
    for (int c = (r == r1 ? c1 : 1); c <= (r == r2 ? c2 : g.shape.cols); ++c)
      MutableCell(g, r, c) = blank;
}

void ScrollUp(ScreenGrid& g) {
  if (g.on_scroll_off) g.on_scroll_off(RowCells(g, 1));
  const auto first = g.cells.begin();
  const int cols = g.shape.cols;
  std::copy(first + cols, first + g.shape.scroll_rows * cols, first);
  EraseCells(g, g.shape.scroll_rows, 1, g.shape.scroll_rows, cols);
}

void LineFeed(ScreenGrid& g) {
  if (g.row == g.shape.scroll_rows)
    ScrollUp(g);
  else if (g.row < g.shape.rows)
    ++g.row;
}

void PutChar(ScreenGrid& g, char ch) {
  if (g.wrap_pending) {
    g.wrap_pending = false;
    g.col = 1;
    LineFeed(g);
  }
  MutableCell(g, g.row, g.col) = ScreenCell{ch, g.pen, true};
  if (g.col == g.shape.cols)
    g.wrap_pending = true;
  else
    ++g.col;
}

void SelectRendition(CellStyle& pen, const std::vector<int>& n) {
  for (int p : n) {
    if (p == 0)
      pen = CellStyle{};
    else if (p == 1)
      pen.bold = true;
    else if (p == 5)
      pen.blink = true;
    else if (p == 22)
      pen.bold = false;
    else if (p == 25)
      pen.blink = false;
    else if (p >= 30 && p <= 37)
      pen.fg = static_cast<int8_t>(p - 30);
    else if (p == 39)
      pen.fg = 7;
    else if (p >= 40 && p <= 47)
      pen.bg = static_cast<int8_t>(p - 40);
    else if (p == 49)
      pen.bg = 0;
  }
}

void MoveTo(ScreenGrid& g, int r, int c) {
  g.row = std::clamp(r, 1, g.shape.rows);
  g.col = std::clamp(c, 1, g.shape.cols);
  g.wrap_pending = false;
}

void SaveCursor(ScreenGrid& g) {
  g.saved_row = g.row, g.saved_col = g.col, g.saved_pen = g.pen;
}

void RestoreCursor(ScreenGrid& g) {
  MoveTo(g, g.saved_row, g.saved_col);
  g.pen = g.saved_pen;
}

// Erase display (J) or line (K): 0 from the cursor on, 1 up to it, 2 all of it.
void Erase(ScreenGrid& g, char final, int how) {
  const bool display = final == 'J';
  const int top = display ? 1 : g.row;
  const int bottom = display ? g.shape.rows : g.row;
  if (how == 2)
    EraseCells(g, top, 1, bottom, g.shape.cols);
  else if (how == 1)
    EraseCells(g, top, 1, g.row, g.col);
  else
    EraseCells(g, g.row, g.col, bottom, g.shape.cols);
}

void ControlSequence(ScreenGrid& g, char final) {
  if (g.reader.Private()) return;
  const std::vector<int> n = g.reader.Numbers();
  const int count = std::max(1, n[0]);
  switch (final) {
    case 'H':
    case 'f':
      MoveTo(g, std::max(1, n[0]), n.size() > 1 ? std::max(1, n[1]) : 1);
      break;
    case 'A':
      MoveTo(g, g.row - count, g.col);
      break;
    case 'B':
      MoveTo(g, g.row + count, g.col);
      break;
    case 'C':
      MoveTo(g, g.row, g.col + count);
      break;
    case 'D':
      MoveTo(g, g.row, g.col - count);
      break;
    case 'J':
    case 'K':
      Erase(g, final, n[0]);
      break;
    case 'm':
      SelectRendition(g.pen, n);
      break;
    case 's':
      SaveCursor(g);
      break;
    case 'u':
      RestoreCursor(g);
      break;
    case 'r':
      MoveTo(g, 1, 1);
      break;
    default:
      break;  // the probe and anything else leave the screen as it is
  }
}

void GroundByte(ScreenGrid& g, unsigned char c) {
  switch (c) {
    case '\r':
      g.col = 1;
      g.wrap_pending = false;
      return;
    case '\n':
      g.wrap_pending = false;
      LineFeed(g);
      return;
    case '\b':
      MoveTo(g, g.row, g.col - 1);
      return;
    case '\t':
      MoveTo(g, g.row, ((g.col - 1) / 8 + 1) * 8 + 1);
      return;
    case '\f':
      EraseCells(g, 1, 1, g.shape.rows, g.shape.cols);
      MoveTo(g, 1, 1);
      return;
    case 0:
    case '\a':
      return;
    default:
      PutChar(g, static_cast<char>(c));
  }
}

}  // namespace

ScreenGrid::ScreenGrid(ScreenShape wanted)
    : shape(Bounded(wanted)), cells(CellIndex(shape, shape.rows, shape.cols) + 1) {}

void FeedScreen(ScreenGrid& g, std::string_view cp437) {
  for (char ch : cp437) {
    const AnsiToken t = g.reader.Take(ch);
    if (t.kind == AnsiToken::Kind::kText)
      GroundByte(g, static_cast<unsigned char>(t.byte));
    else if (t.kind == AnsiToken::Kind::kSequence)
      ControlSequence(g, t.byte);
    else if (t.kind == AnsiToken::Kind::kEscape && t.byte == '7')
      SaveCursor(g);
    else if (t.kind == AnsiToken::Kind::kEscape && t.byte == '8')
      RestoreCursor(g);
  }
}

const ScreenCell& CellAt(const ScreenGrid& g, int r, int c) {
  return g.cells[CellIndex(g.shape, r, c)];
}

std::span<const ScreenCell> RowCells(const ScreenGrid& g, int r) {
  return {g.cells.data() + CellIndex(g.shape, r, 1), static_cast<size_t>(g.shape.cols)};
}

}  // namespace fm

#include "door/shadow_screen.h"

#include <algorithm>
#include <vector>

#include "base/ansi.h"
#include "base/text.h"

namespace fm {

namespace {

constexpr int kRows = ShadowScreen::kRows;
constexpr int kCols = ShadowScreen::kCols;

ShadowCell& CellAt(ShadowScreen& s, int r, int c) {
  return s.cells[(r - 1) * kCols + (c - 1)];
}

// Erased cells take the current colours, as terminals do.
ShadowCell Blank(const ShadowScreen& s) {
  return ShadowCell{' ', s.attr};
}

void EraseCells(ShadowScreen& s, int r1, int c1, int r2, int c2) {
  ShadowCell blank = Blank(s);
  for (int r = r1; r <= r2; ++r)
    for (int c = (r == r1 ? c1 : 1); c <= (r == r2 ? c2 : kCols); ++c) CellAt(s, r, c) = blank;
}

void LineFeed(ShadowScreen& s) {
  if (s.row == ShadowScreen::kScrollRows) {
    auto first = s.cells.begin();
    std::copy(first + kCols, first + ShadowScreen::kScrollRows * kCols, first);
    EraseCells(s, s.row, 1, s.row, kCols);
  } else if (s.row < kRows) {
    ++s.row;
  }
}

void PutChar(ShadowScreen& s, char ch) {
  if (s.wrap_pending) {
    s.wrap_pending = false;
    s.col = 1;
    LineFeed(s);
  }
  CellAt(s, s.row, s.col) = ShadowCell{ch, s.attr};
  if (s.col == kCols)
    s.wrap_pending = true;
  else
    ++s.col;
}

void SelectRendition(ShadowScreen& s, const std::vector<int>& n) {
  for (int p : n) {
    if (p == 0)
      s.attr = ShadowAttr{};
    else if (p == 1)
      s.attr.bold = true;
    else if (p == 5)
      s.attr.blink = true;
    else if (p == 22)
      s.attr.bold = false;
    else if (p == 25)
      s.attr.blink = false;
    else if (p >= 30 && p <= 37)
      s.attr.fg = static_cast<int8_t>(p - 30);
    else if (p == 39)
      s.attr.fg = 7;
    else if (p >= 40 && p <= 47)
      s.attr.bg = static_cast<int8_t>(p - 40);
    else if (p == 49)
      s.attr.bg = 0;
  }
}

void MoveTo(ShadowScreen& s, int r, int c) {
  s.row = std::clamp(r, 1, kRows);
  s.col = std::clamp(c, 1, kCols);
  s.wrap_pending = false;
}

void ControlSequence(ShadowScreen& s, char final) {
  if (s.reader.Private()) return;
  const std::vector<int> n = s.reader.Numbers();
  const int count = std::max(1, n[0]);
  switch (final) {
    case 'H':
    case 'f':
      MoveTo(s, std::max(1, n[0]), n.size() > 1 ? std::max(1, n[1]) : 1);
      break;
    case 'A':
      MoveTo(s, s.row - count, s.col);
      break;
    case 'B':
      MoveTo(s, s.row + count, s.col);
      break;
    case 'C':
      MoveTo(s, s.row, s.col + count);
      break;
    case 'D':
      MoveTo(s, s.row, s.col - count);
      break;
    case 'J':
      if (n[0] == 2)
        EraseCells(s, 1, 1, kRows, kCols);
      else if (n[0] == 1)
        EraseCells(s, 1, 1, s.row, s.col);
      else
        EraseCells(s, s.row, s.col, kRows, kCols);
      break;
    case 'K':
      if (n[0] == 2)
        EraseCells(s, s.row, 1, s.row, kCols);
      else if (n[0] == 1)
        EraseCells(s, s.row, 1, s.row, s.col);
      else
        EraseCells(s, s.row, s.col, s.row, kCols);
      break;
    case 'm':
      SelectRendition(s, n);
      break;
    case 's':
      s.saved_row = s.row, s.saved_col = s.col, s.saved_attr = s.attr;
      break;
    case 'u':
      MoveTo(s, s.saved_row, s.saved_col);
      s.attr = s.saved_attr;
      break;
    case 'r':
      MoveTo(s, 1, 1);
      break;
    default:
      break;  // the probe and anything else leave the screen as it is
  }
}

void GroundByte(ShadowScreen& s, unsigned char c) {
  switch (c) {
    case '\r':
      s.col = 1;
      s.wrap_pending = false;
      return;
    case '\n':
      s.wrap_pending = false;
      LineFeed(s);
      return;
    case '\b':
      MoveTo(s, s.row, s.col - 1);
      return;
    case '\t':
      MoveTo(s, s.row, ((s.col - 1) / 8 + 1) * 8 + 1);
      return;
    case '\f':
      EraseCells(s, 1, 1, kRows, kCols);
      MoveTo(s, 1, 1);
      return;
    case 0:
    case '\a':
      return;
    default:
      PutChar(s, static_cast<char>(c));
  }
}

std::string Rendition(const ShadowAttr& a) {
  std::string codes = "0";
  if (a.bold) codes += ";1";
  if (a.blink) codes += ";5";
  return Sgr(codes + ";" + std::to_string(30 + a.fg) + ";" + std::to_string(40 + a.bg));
}

}  // namespace

void FeedShadow(ShadowScreen& s, std::string_view cp437) {
  for (char ch : cp437) {
    const AnsiToken t = s.reader.Take(ch);
    if (t.kind == AnsiToken::Kind::kText) {
      GroundByte(s, static_cast<unsigned char>(t.byte));
    } else if (t.kind == AnsiToken::Kind::kSequence) {
      ControlSequence(s, t.byte);
    } else if (t.kind == AnsiToken::Kind::kEscape && t.byte == '7') {
      s.saved_row = s.row, s.saved_col = s.col, s.saved_attr = s.attr;
    } else if (t.kind == AnsiToken::Kind::kEscape && t.byte == '8') {
      MoveTo(s, s.saved_row, s.saved_col);
      s.attr = s.saved_attr;
    }
  }
}

std::string RepaintShadow(const ShadowScreen& s) {
  ShadowAttr current;
  std::string out = kAnsiReset;
  for (int r = 1; r <= ShadowScreen::kScrollRows; ++r) {
    out += CursorTo(r, 1);
    for (int c = 1; c <= kCols; ++c) {
      const ShadowCell& cell = ShadowAt(s, r, c);
      if ((r == 1 && c == 1) || !(cell.attr == current)) out += Rendition(cell.attr);
      current = cell.attr;
      out += cell.ch;
    }
  }
  out += CursorTo(s.row, s.col) + Rendition(s.attr);
  return out;
}

const ShadowCell& ShadowAt(const ShadowScreen& s, int r, int c) {
  return s.cells[(r - 1) * kCols + (c - 1)];
}

}  // namespace fm

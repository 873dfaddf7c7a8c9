#include "support/cells.h"

#include <gtest/gtest.h>

#include "base/cp437.h"

namespace fm::test {

namespace {

int Utf8Length(const std::string& s) {
  int n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

// Columns c1..c2 of row r as UTF-8.
std::string Utf8Text(const Screen& s, int r, int c1, int c2) {
  std::string out;
  for (int c = c1; c <= c2; ++c) AppendUtf8(&out, s.At(r, c).ch);
  return out;
}

void ExpectColours(const Screen& s, const Cells& e, int c) {
  const Cell cell = s.At(e.row, c);
  if (e.fg != kAny) {
    EXPECT_EQ(cell.fg, e.fg) << "fg of " << e.text << " at " << e.row << "," << c;
  }
  if (e.bg != kAny) {
    EXPECT_EQ(cell.bg, e.bg) << "bg of " << e.text << " at " << e.row << "," << c;
  }
  if (e.blink != kAny) {
    EXPECT_EQ(cell.blink, e.blink != 0) << "blink of " << e.text << " at " << e.row << "," << c;
  }
}

bool IsExcepted(std::span<const CellPlace> except, int r, int c) {
  for (const CellPlace& p : except)
    if (p.row == r && p.col == c) return true;
  return false;
}

}  // namespace

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::vector<Cells> Down(int first_row, int last_row, int col, const std::string& text, int fg,
                        int bg) {
  std::vector<Cells> out;
  for (int r = first_row; r <= last_row; ++r) out.push_back({r, col, text, fg, bg});
  return out;
}

std::vector<Cells> Join(std::initializer_list<std::vector<Cells>> parts) {
  std::vector<Cells> out;
  for (const std::vector<Cells>& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

int LastUsedCol(const Screen& s, int r) {
  for (int c = 80; c >= 1; --c) {
    const Cell cell = s.At(r, c);
    if (cell.ch != U' ' || cell.bg != 0) return c;
  }
  return 0;
}

void ExpectCells(const Screen& s, std::span<const Cells> cells) {
  for (const Cells& e : cells) {
    const int last = e.col + Utf8Length(e.text) - 1;
    EXPECT_EQ(Utf8Text(s, e.row, e.col, last), e.text) << "row " << e.row << " col " << e.col;
    for (int c = e.col; c <= last; ++c) ExpectColours(s, e, c);
  }
}

void ExpectRowsEnd(const Screen& s, std::span<const RowsEnd> ends) {
  for (const RowsEnd& e : ends) {
    for (int r = e.first_row; r <= e.last_row; ++r) {
      if (e.at_most) {
        EXPECT_LE(LastUsedCol(s, r), e.last_col) << "end of row " << r;
      } else {
        EXPECT_EQ(LastUsedCol(s, r), e.last_col) << "end of row " << r;
      }
    }
  }
}

void ExpectSameCells(const Screen& got, const Screen& want, int first_row, int last_row,
                     std::span<const CellPlace> except) {
  for (int r = first_row; r <= last_row; ++r) {
    std::string got_row = got.Row(r), want_row = want.Row(r);
    for (int c = 1; c <= 80; ++c) {
      if (!IsExcepted(except, r, c)) continue;
      got_row[static_cast<size_t>(c - 1)] = want_row[static_cast<size_t>(c - 1)] = '?';
    }
    EXPECT_EQ(got_row, want_row) << "row " << r;
    for (int c = 1; c <= 80; ++c) {
      if (IsExcepted(except, r, c)) continue;
      const Cell g = got.At(r, c), w = want.At(r, c);
      EXPECT_EQ(g.fg, w.fg) << "fg at " << r << "," << c;
      EXPECT_EQ(g.bg, w.bg) << "bg at " << r << "," << c;
      EXPECT_EQ(g.blink, w.blink) << "blink at " << r << "," << c;
    }
  }
}

}  // namespace fm::test

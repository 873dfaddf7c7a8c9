// What the caller should see, as tables in the manner of a terminal emulator's own tests:
// runs of text at a row and column with the colours of their cells, and where rows end, read
// back from the libvterm grid (support/screen.h).
#ifndef FIELDMARK_TESTS_SUPPORT_CELLS_H_
#define FIELDMARK_TESTS_SUPPORT_CELLS_H_

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "support/screen.h"

namespace fm::test {

// A colour or blink that is not looked at.
inline constexpr int kAny = -1;

// text (UTF-8) from row, col; every cell of it in fg on bg, blinking (1) or not (0), each
// unless kAny.
struct Cells {
  int row = 0;
  int col = 0;
  std::string text = "";
  int fg = kAny;
  int bg = kAny;
  int blink = kAny;
};

// Rows first_row..last_row each end at last_col, their last cell that is not a blank on
// black (0: an empty row); with at_most, at last_col or before it.
struct RowsEnd {
  int first_row = 0;
  int last_row = 0;
  int last_col = 0;
  bool at_most = false;
};

// One cell's place.
struct CellPlace {
  int row = 0;
  int col = 0;
};

// n copies of a UTF-8 text.
std::string Times(const std::string& s, int n);

// The same text at col of each row from first_row to last_row.
std::vector<Cells> Down(int first_row, int last_row, int col, const std::string& text, int fg,
                        int bg);

// Tables one after another, for a case built from parts.
std::vector<Cells> Join(std::initializer_list<std::vector<Cells>> parts);

// The last column of row r that is not a blank on black, 0 for an empty row.
int LastUsedCol(const Screen& s, int r);

// Each run's text and colours, one failure per cell that differs.
void ExpectCells(const Screen& s, std::span<const Cells> cells);

// Where each row ends.
void ExpectRowsEnd(const Screen& s, std::span<const RowsEnd> ends);

// Rows first_row..last_row of got as want shows them: the same characters, colours and blink
// in every cell but those at the places in except.
void ExpectSameCells(const Screen& got, const Screen& want, int first_row, int last_row,
                     std::span<const CellPlace> except = {});

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_CELLS_H_

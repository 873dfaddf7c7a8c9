// What the caller sees: the door's bytes fed through libvterm into an 80x25 grid, read back
// by row, column and colour. Input is CP437 (or UTF-8 when the door translates).
#ifndef FIELDMARK_TESTS_SUPPORT_SCREEN_H_
#define FIELDMARK_TESTS_SUPPORT_SCREEN_H_

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace fm::test {

struct Cell {
  char32_t ch = U' ';
  int fg = 7;  // PC colour 0-15 (bright when bold)
  int bg = 0;  // PC colour 0-7
  bool blink = false;
};

class Screen {
 public:
  Screen();
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Bytes as the door sent them; utf8 says whether they are already UTF-8.
  void Feed(std::string_view bytes, bool utf8 = false);
  // Row r (1-25) as CP437 bytes, trailing blanks kept (80 characters).
  std::string Row(int r) const;
  // Columns c1..c2 of row r as CP437 bytes.
  std::string Text(int r, int c1, int c2) const;
  Cell At(int r, int c) const;
  // The cursor, 1-based.
  int CursorRow() const;
  int CursorCol() const;
  // The whole screen as text, one line a row, for failure messages.
  std::string Dump() const;

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_SCREEN_H_

#include "support/screen.h"

#include <vterm.h>

#include "base/cp437.h"

namespace fm::test {

namespace {

// libvterm's palette index back to the PC colour order (it uses the ANSI order).
int PcFromAnsi(int ansi) {
  static const int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPc[ansi & 7];
}

}  // namespace

Screen::Screen() {
  vt_ = vterm_new(25, 80);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_reset(screen_, 1);
}

Screen::~Screen() {
  vterm_free(vt_);
}

void Screen::Feed(std::string_view bytes, bool utf8) {
  std::string text = utf8 ? std::string(bytes) : Cp437ToUtf8(bytes);
  vterm_input_write(vt_, text.data(), text.size());
}

Cell Screen::At(int r, int c) const {
  VTermScreenCell cell;
  VTermPos pos{r - 1, c - 1};
  vterm_screen_get_cell(screen_, pos, &cell);
  Cell out;
  out.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  VTermColor fg = cell.fg, bg = cell.bg;
  out.fg = VTERM_COLOR_IS_DEFAULT_FG(&fg) || !VTERM_COLOR_IS_INDEXED(&fg)
               ? 7
               : PcFromAnsi(fg.indexed.idx) + (fg.indexed.idx >= 8 ? 8 : 0);
  if (cell.attrs.bold && out.fg < 8) out.fg += 8;
  out.bg = VTERM_COLOR_IS_DEFAULT_BG(&bg) || !VTERM_COLOR_IS_INDEXED(&bg)
               ? 0
               : PcFromAnsi(bg.indexed.idx);
  out.blink = cell.attrs.blink;
  return out;
}

std::string Screen::Text(int r, int c1, int c2) const {
  std::string out;
  for (int c = c1; c <= c2; ++c) {
    char32_t ch = At(r, c).ch;
    unsigned char b = UnicodeToCp437(ch);
    out += b ? static_cast<char>(b) : '?';
  }
  return out;
}

std::string Screen::Row(int r) const {
  return Text(r, 1, 80);
}

int Screen::CursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row + 1;
}

int Screen::CursorCol() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col + 1;
}

std::string Screen::Dump() const {
  std::string out;
  for (int r = 1; r <= 25; ++r) {
    std::string row;
    for (int c = 1; c <= 80; ++c) AppendUtf8(&row, At(r, c).ch);
    out += row + "\n";
  }
  return out;
}

}  // namespace fm::test

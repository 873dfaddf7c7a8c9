// What the toolkit's output and input calls take besides their text: how a text looks, where
// it goes, and the field the caller types in. Plain values, meant to be written with
// designated initializers naming only what differs from the defaults:
// PrintAt(d, "...", {.fg = 14, .bg = 1}, {.row = 12, .centre = true, .newline = true}).
#ifndef FIELDMARK_DOOR_PRINT_STYLE_H_
#define FIELDMARK_DOOR_PRINT_STYLE_H_

#include <cstdint>

namespace fm {

// How a text looks: PC colours (foreground 0-15, shown bright white when out of range;
// background 0-7, else black), blinking, a bell before it, and a change of case.
struct Style {
  enum class Case : int8_t { kAsIs, kUpper, kLower };
  int fg = 7;
  int bg = 0;
  bool blink = false;
  bool beep = false;
  Case letter_case = Case::kAsIs;
};

// Where a text goes: row and column (0 keeps the cursor's; held to rows 1-23, columns 1-80),
// mid-row (centre, for a text shorter than 81), and CR LF after it (newline).
struct Place {
  int row = 0;
  int col = 0;
  bool centre = false;
  bool newline = false;
};

// A field the caller types in: at most max_len characters at row/col (0 keeps the cursor's),
// ended at once when max_len are typed (auto_accept) or else by Enter, echoed or not.
struct InputField {
  int max_len = 1;
  int row = 0;
  int col = 0;
  bool auto_accept = false;
  bool echo = true;
};

}  // namespace fm

#endif  // FIELDMARK_DOOR_PRINT_STYLE_H_

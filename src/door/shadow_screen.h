// What the game has drawn on the sysop's console, kept so that the screen can be put back
// as it was after a chat: the door's output read into a screen grid (base/screen_grid.h) of
// the console's shape, and the bytes that draw it again.
#ifndef FIELDMARK_DOOR_SHADOW_SCREEN_H_
#define FIELDMARK_DOOR_SHADOW_SCREEN_H_

#include <string>

#include "base/screen_grid.h"

namespace fm {

// 80 by 25; the status line keeps rows 24 and 25, so only rows 1 to 23 scroll.
inline constexpr ScreenShape kConsoleShape{.rows = 25, .cols = 80, .scroll_rows = 23};

// Bytes that draw the scrolling rows again as they are in s and put the cursor and colour
// back.
std::string RepaintShadow(const ScreenGrid& s);

}  // namespace fm

#endif  // FIELDMARK_DOOR_SHADOW_SCREEN_H_

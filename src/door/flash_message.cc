#include "door/flash_message.h"

#include <string>

#include "door/door.h"

namespace fm {

void FlashMessage(Door& d, std::string_view text, Style style, Place place, int units,
                  Blanking blanking) {
  PrintAt(d, text, style, place);
  Pause(d, units);
  const size_t width = blanking.width >= 0 ? static_cast<size_t>(blanking.width) : text.size();
  if (blanking.fg >= 0) style.fg = blanking.fg;
  PrintAt(d, std::string(width, ' '), style, place);
}

}  // namespace fm

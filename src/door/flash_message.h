// A message that stays up for a moment: shown on a screen that stays, held for a few pause
// units and then overwritten with blanks at the same place, as refusals and notices are.
#ifndef FIELDMARK_DOOR_FLASH_MESSAGE_H_
#define FIELDMARK_DOOR_FLASH_MESSAGE_H_

#include <string_view>

#include "door/print_style.h"

namespace fm {

struct Door;

// How the message is blanked: as many spaces as the text has unless width is given (a
// centred blank is then centred on its own width), in the message's foreground unless fg is.
struct Blanking {
  int width = -1;
  int fg = -1;
};

// Composes text at place in style, pauses units (Pause: it flushes, and a line gone in it is
// acted on at the next send or key read), then composes the blanks at place.
void FlashMessage(Door& d, std::string_view text, Style style, Place place, int units,
                  Blanking blanking = {});

}  // namespace fm

#endif  // FIELDMARK_DOOR_FLASH_MESSAGE_H_

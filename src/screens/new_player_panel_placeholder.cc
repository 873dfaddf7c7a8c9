#include "door/door.h"
#include "screens/screens.h"

// Placeholder until the welcome panels land, so that the player store links: a cleared
// screen in place of the panel. Delete this file when the real DrawNewPlayerPanel arrives.
namespace fm {

void DrawNewPlayerPanel(Door& d) {
  ClearScreen(d, 0);
}

}  // namespace fm

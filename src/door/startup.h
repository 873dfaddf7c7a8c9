// DoorStartup: the toolkit's start. Reads the command line, the door's configuration file
// and the BBS's drop file, opens the caller's line (standard input/output, an inherited
// socket, a serial device, or the sysop's console in LOCAL mode) and fills the Door.
#ifndef FIELDMARK_DOOR_STARTUP_H_
#define FIELDMARK_DOOR_STARTUP_H_

#include <memory>

#include "door/clock.h"
#include "door/door.h"
#include "door/line.h"

namespace fm {

struct DoorRuntime {
  SystemClock clock;
  std::unique_ptr<Line> line;
  Door door;
};

// True to go on with the game. False when the program should end now with *status:
// --help and --version (0), or a failure already reported in one clear line (non-zero).
bool DoorStartup(DoorRuntime& rt, int argc, char** argv, int* status);
// Puts the line back as it was found; called on every way out.
void DoorShutdown(DoorRuntime& rt);

}  // namespace fm

#endif  // FIELDMARK_DOOR_STARTUP_H_

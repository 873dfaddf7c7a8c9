#include "door/startup.h"

#include <cstdio>

// Placeholder until the line backends land: the door refuses to start.
namespace fm {

bool DoorStartup(DoorRuntime&, int, char**, int* status) {
  std::fputs("fieldmark: no line backend yet\n", stderr);
  *status = kExitError;
  return false;
}

void DoorShutdown(DoorRuntime&) {}

}  // namespace fm

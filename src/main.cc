// The door's entry: the toolkit starts, one visit runs, and the toolkit's way out becomes the
// process's exit status.
#include "door/startup.h"
#include "game/visit_state.h"
#include "visit/visit_run.h"

int main(int argc, char** argv) {
  fm::DoorRuntime rt;
  rt.door.DoorName = "Fieldmark";
  rt.door.DoorVersion = "  Version 2.4";
  int status = 0;
  if (!fm::DoorStartup(rt, argc, argv, &status)) return status;
  try {
    fm::Visit visit(rt.door);
    fm::RunVisit(visit);
  } catch (const fm::DoorExit& e) {
    status = e.status;
  }
  fm::DoorShutdown(rt);
  return status;
}

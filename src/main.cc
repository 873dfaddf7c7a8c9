// The door's entry: sets the toolkit up from the command line, runs one visit, and turns the
// toolkit's way out into the process's exit status.
#include "door/door.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  return 0;
}

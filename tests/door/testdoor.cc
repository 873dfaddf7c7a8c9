// A small door built on the toolkit alone, run as a real process by the end-to-end tests:
// it probes for ANSI, draws a screen saying what the toolkit found, and then reads keys:
// L reads a line, P pauses for Enter, Q goes back to the BBS.
#include <string>

#include "base/text.h"
#include "door/door.h"
#include "door/startup.h"

namespace {

void DrawScreen(fm::Door& d) {
  fm::ClearScreen(d, 0);
  fm::PrintAt(d, "Toolkit test door", 14, 1, 0, 0, 1, 1, 1, 0, 0, 0);
  fm::PrintAt(d, "Caller: " + d.CallerName, 15, 0, 0, 0, 3, 1, 1, 0, 0, 0);
  fm::PrintAt(d, d.AnsiFlag ? "ANSI: yes" : "ANSI: no", 7, 0, 0, 0, 4, 1, 1, 0, 0, 0);
  fm::PrintAt(d, d.ColourFlag ? "Colour: yes" : "Colour: no", 7, 0, 0, 0, 5, 1, 1, 0, 0, 0);
  fm::PrintAt(d, "\xc9\xcd\xcd\xbb", 11, 0, 0, 0, 6, 1, 1, 0, 0, 0);
}

void Play(fm::Door& d) {
  fm::ProbeAnsi(d);
  DrawScreen(d);
  for (;;) {
    fm::ReadInput(d, 1, 0, 15, 0, 1, "", 0, 0, 10, 1, 0);  // one key, no Enter, no echo
    fm::PrintAt(d, "Key: [" + d.InputResult + "]  ", 7, 0, 0, 0, 12, 1, 1, 0, 0, 0);
    std::string key = fm::Upper(d.InputResult);
    if (key == "L") {
      fm::ReadInput(d, 10, 0, 15, 0, 0, "", 0, 0, 14, 1, 1);
      fm::PrintAt(d, "Line: [" + d.InputResult + "]", 7, 0, 0, 0, 15, 1, 1, 0, 0, 0);
    } else if (key == "P") {
      fm::PauseForEnter(d);
      fm::PrintAt(d, "Paused", 7, 0, 0, 0, 16, 1, 1, 0, 0, 0);
    } else if (key == "Q") {
      fm::ReturnToBBS(d, "Y");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  fm::DoorRuntime rt;
  rt.door.DoorName = "Test Door";
  rt.door.DoorVersion = "  Version 0.1";
  int status = 0;
  if (!fm::DoorStartup(rt, argc, argv, &status)) return status;
  try {
    Play(rt.door);
  } catch (const fm::DoorExit& e) {
    status = e.status;
  }
  fm::DoorShutdown(rt);
  return status;
}

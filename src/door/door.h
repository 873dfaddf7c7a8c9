// The door toolkit: the only way the game reaches the caller. It positions and colours text,
// clears the screen, reads keys and short lines, pauses, probes for ANSI, and ends the
// program (back to the BBS, on a fatal error, or on its own at carrier loss, used-up time and
// inactivity). It knows nothing about trivia.
//
// Output is composed in Door::out and sent in one write when the door is about to wait for a
// key, pause or end. Every way the toolkit ends the program throws DoorExit, which main
// catches to restore the terminal and exit with its status; nothing is written after it.
#ifndef FIELDMARK_DOOR_DOOR_H_
#define FIELDMARK_DOOR_DOOR_H_

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/cp437.h"
#include "door/keys.h"
#include "door/shadow_screen.h"
#include "dropfile/dropfile.h"
#include "line/line.h"

namespace fm {

enum ExitStatus : int {
  kExitNormal = 0,
  kExitError = 1,  // fatal error, or the door could not start
  kExitUsage = 2,  // a command line the door does not understand
  kExitCarrierLost = 3,
  kExitTimeExpired = 4,
  kExitInactivity = 5,
  kExitSysopDrop = 6,
};

// Thrown by every operation that ends the program.
struct DoorExit {
  int status;
};

struct Door {
  // Shared values of the game and the toolkit. Flags are -1 (yes) or 0 (no).
  int16_t AnsiFlag = 0;
  int16_t ColourFlag = 0;
  std::string CallerName;
  std::string InputResult;
  std::string DoorName;
  std::string DoorVersion;

  // The line and the clock; owned by whoever set the door up.
  Line* line = nullptr;
  Clock* clock = nullptr;

  bool local = false;  // the sysop plays at the console
  bool utf8 = false;   // CP437 output translated to UTF-8, the caller's UTF-8 input to CP437
  int node = 0;
  std::string log_path = "fieldmark.log";
  std::string reload_notice = "Returning you to the BBS . . .";
  DropInfo drop;  // the drop file, written back at ReturnToBBS

  // Cursor as the toolkit last placed it (rows 1-23, columns 1-80).
  int row = 1;
  int col = 1;
  std::string out;  // composed CP437 bytes not yet sent
  KeyDecoder keys;
  Utf8Input utf8_in;

  int64_t deadline_ms = std::numeric_limits<int64_t>::max();  // the caller's time ends
  int inactivity_seconds = 300;
  int64_t last_key_ms = 0;
  int pause_percent = 100;  // below 100 only in tests: pauses and the ANSI probe are shorter

  // The sysop's view in LOCAL mode: what the game drew, and the minutes the status line shows.
  ShadowScreen shadow;
  int status_minutes = -2;
};

// The colour sequence of foreground fg (0-15) on background bg (0-7), blinking or not.
std::string ColourSequence(int fg, int bg, bool blink);

void PrintAt(Door& d, std::string_view text, int fg, int bg, int blink, int beep, int row, int col,
             int newline, int centre, int case_change, int codes);
void ClearScreen(Door& d, int bg);
// Reads up to max_len characters at row/col into d.InputResult (time_limit and the prompt
// are accepted for the game's calls, which always pass 0 and "").
void ReadInput(Door& d, int max_len, int time_limit, int fg, int bg, int auto_accept,
               std::string_view prompt, int prompt_fg, int prompt_bg, int row, int col, int echo);
void PauseForEnter(Door& d);
void PauseForEnterOrExit(Door& d);
void FlushInput(Door& d);
void ProbeAnsi(Door& d);
[[noreturn]] void ReturnToBBS(Door& d, std::string_view mode);
[[noreturn]] void ReportFatalError(Door& d, int place, int code);
// Waits n units of 18 ticks of the PC timer (18.2 ticks a second).
void Pause(Door& d, int units);

// Sends what has been composed. A line that is gone ends the program (carrier lost).
void FlushOutput(Door& d);
// Sends cp437 at once, apart from the composed output and the console's mirror of the game
// screen (the toolkit's own screens); a line that is gone ends the program.
void SendNow(Door& d, std::string_view cp437);
// Waits for the next key, watching the caller's time, inactivity and the line; at the
// sysop's console the sysop keys are acted on here and never returned.
int WaitKey(Door& d);
// Moves what the line has into the key decoder, waiting up to timeout_ms; a line that is
// gone ends the program.
void ReceiveKeys(Door& d, int64_t timeout_ms);
// Ends the program with a last message to the caller (also logged) and status.
[[noreturn]] void EndSession(Door& d, std::string_view message, int status);
// Appends one line to the log: timestamp, node, text. Never reaches the caller.
void LogLine(Door& d, std::string_view text);
// A notice for the sysop only: on the console in local mode, else in the log.
void SysopNotice(Door& d, std::string_view text);

}  // namespace fm

#endif  // FIELDMARK_DOOR_DOOR_H_

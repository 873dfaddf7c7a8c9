// The sysop's view in LOCAL mode, and only there: the status line on rows 24 and 25 (caller,
// door name and version, time left, the sysop keys) and the sysop keys themselves: Up and
// Down give or take a minute, Alt-H or F10 throws the caller out, Alt-C or F2 opens a chat
// that puts the game screen back as it was when it ends (ESC). None of it reaches the game.
#ifndef FIELDMARK_DOOR_LOCAL_VIEW_H_
#define FIELDMARK_DOOR_LOCAL_VIEW_H_

#include <cstdint>
#include <string>

#include "door/door.h"

namespace fm {

// Minutes the caller has left, a started minute counted whole; -1 without a limit.
int MinutesLeft(const Door& d, int64_t now_ms);
// The bytes that draw the status line and put the cursor back; remembers what it showed.
std::string StatusLineBytes(Door& d);
// True when the status line shows a time that is no longer right.
bool StatusLineDue(const Door& d);
// Milliseconds until the time on the status line changes.
int64_t StatusLineWaitMs(const Door& d, int64_t now_ms);
// Acts on key when it is a sysop key and returns true; false for every other key.
bool HandleSysopKey(Door& d, int key);
// The sysop's chat: what is typed is shown, ESC ends it and the game screen comes back.
// The chat's time is not counted against the caller.
void SysopChat(Door& d);

}  // namespace fm

#endif  // FIELDMARK_DOOR_LOCAL_VIEW_H_

#include "door/local_view.h"

#include <limits>

#include "base/ansi.h"
#include "base/text.h"

namespace fm {

namespace {

constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

bool HasLimit(const Door& d) {
  return d.deadline_ms != kNoLimit;
}

std::string TimeText(int minutes) {
  if (minutes < 0) return "Time left: no limit ";
  return "Time left: " + std::to_string(minutes) + " min ";
}

void ChangeTime(Door& d, int64_t ms) {
  if (HasLimit(d)) d.deadline_ms += ms;
}

[[noreturn]] void ThrowCallerOut(Door& d) {
  EndSession(d, "The sysop has ended your visit.", kExitSysopDrop);
}

}  // namespace

int MinutesLeft(const Door& d, int64_t now_ms) {
  if (!HasLimit(d)) return -1;
  int64_t left = d.deadline_ms - now_ms;
  return left <= 0 ? 0 : static_cast<int>((left + kMinuteMs - 1) / kMinuteMs);  // 59:59 is 60
}

std::string StatusLineBytes(Door& d) {
  d.status_minutes = MinutesLeft(d, d.clock->MonotonicMs());
  std::string time = TimeText(d.status_minutes);
  std::string name = FitField(" " + d.CallerName, 31);
  std::string door = FitField(d.DoorName + d.DoorVersion, 80 - 31 - time.size());
  std::string keys = FitField(" Up/Down: time   Alt-C or F2: chat   Alt-H or F10: throw out", 80);
  // Saved and restored cursor (ESC 7 / ESC 8), so that the game's cursor stays where it was.
  return kAnsiSaveCursor + CursorTo(24, 1) + Sgr("0;30;47") + name + door + time + CursorTo(25, 1) +
         Sgr("0;37;44") + keys + kAnsiReset + kAnsiRestoreCursor;
}

bool StatusLineDue(const Door& d) {
  return d.status_minutes != MinutesLeft(d, d.clock->MonotonicMs());
}

int64_t StatusLineWaitMs(const Door& d, int64_t now_ms) {
  if (!HasLimit(d) || d.deadline_ms <= now_ms) return kNoLimit;
  int64_t past_minute = (d.deadline_ms - now_ms) % kMinuteMs;
  return past_minute == 0 ? kMinuteMs : past_minute;
}

bool HandleSysopKey(Door& d, int key) {
  switch (key) {
    case kKeyUp:
      ChangeTime(d, kMinuteMs);
      return true;
    case kKeyDown:
      ChangeTime(d, -kMinuteMs);
      return true;
    case kKeyAlt + 'c':
    case kKeyAlt + 'C':
    case kKeyF1 + 1:
      SysopChat(d);
      return true;
    case kKeyAlt + 'h':
    case kKeyAlt + 'H':
    case kKeyF1 + 9:
      ThrowCallerOut(d);
    default:
      return false;
  }
}

void SysopChat(Door& d) {
  FlushOutput(d);  // the mirror holds the whole game screen now
  int64_t started = d.clock->MonotonicMs();
  SendNow(d, kAnsiReset + std::string(kAnsiClearScreen) + CursorTo(1, 1) + Sgr("1;33;44") +
                 FitField(" Chat with the sysop.  ESC ends the chat.", 80) + kAnsiReset +
                 CursorTo(3, 1) + StatusLineBytes(d));
  for (;;) {
    int k = NextKey(d.keys, d.clock->MonotonicMs());
    if (k == kKeyNone) {
      int64_t seq = SequenceWaitMs(d.keys, d.clock->MonotonicMs());
      ReceiveKeys(d, seq >= 0 ? seq : kMinuteMs);
      continue;
    }
    if (k == kKeyEscape) break;
    if (k == kKeyEnter)
      SendNow(d, "\r\n");
    else if (k == kKeyBackspace)
      SendNow(d, "\b \b");
    else if (k >= 0x20 && k != 0xFF && !IsSpecialKey(k))
      SendNow(d, std::string(1, static_cast<char>(k)));
  }
  int64_t now = d.clock->MonotonicMs();
  ChangeTime(d, now - started);
  d.last_key_ms = now;
  SendNow(d, RepaintShadow(d.shadow) + StatusLineBytes(d));
}

}  // namespace fm

// Turns the bytes a caller's terminal sends into keys: a small state machine that never
// blocks. CR, CR LF, CR NUL and a lone LF are one Enter; BS and DEL both erase; NUL is dropped;
// whole escape sequences (CSI, SS3, VT220 "~" keys, the Linux console's F-keys, ESC + one
// character) become one key above 255 that the game ignores, also when their bytes come
// split across reads up to kSequenceWindowMs apart. A cursor-position report is told apart
// for the ANSI probe, and the keys the sysop's console uses are named.
#ifndef FIELDMARK_DOOR_KEYS_H_
#define FIELDMARK_DOOR_KEYS_H_

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace fm {

enum Key : int {
  kKeyNone = -1,  // nothing complete yet
  kKeyBackspace = 8,
  kKeyEnter = 13,
  kKeyEscape = 27,     // a lone ESC, once the sequence window has passed
  kKeySequence = 256,  // an escape sequence with no name of its own
  kKeyCursorReport,    // ESC [ row ; col R
  kKeyUp,
  kKeyDown,
  kKeyRight,
  kKeyLeft,
  kKeyHome,
  kKeyEnd,
  kKeyInsert,
  kKeyDelete,
  kKeyPageUp,
  kKeyPageDown,
  kKeyF1,                 // kKeyF1 + n - 1 is Fn, up to F12
  kKeyAlt = kKeyF1 + 12,  // kKeyAlt + c is ESC followed by the printable character c
};

// Bytes of one sequence may come this far apart.
constexpr int64_t kSequenceWindowMs = 250;

// True for the keys that are not characters (sequences, reports, named keys).
inline bool IsSpecialKey(int key) {
  return key >= kKeySequence;
}

struct KeyDecoder {
  enum class State { kGround, kEscape, kCsi, kLinuxF, kSs3 };
  State state = State::kGround;
  std::string params;  // parameter and intermediate bytes of the sequence being read
  bool after_cr = false;
  int64_t last_byte_ms = 0;
  std::deque<int> keys;  // complete keys not yet taken
};

void FeedKeys(KeyDecoder& d, std::string_view bytes, int64_t now_ms);
// The next complete key, or kKeyNone when nothing is complete yet.
int NextKey(KeyDecoder& d, int64_t now_ms);
// Milliseconds until a half-read sequence is given up waiting for; -1 when none is pending.
int64_t SequenceWaitMs(const KeyDecoder& d, int64_t now_ms);
// Drops the complete keys. A half-read sequence, and the LF of a CR LF whose CR was read,
// are still swallowed when the rest arrives, so that none of their bytes becomes a key.
void DropKeys(KeyDecoder& d);
// Takes the first cursor-position report out of the complete keys; false when there is none.
bool TakeCursorReport(KeyDecoder& d);

}  // namespace fm

#endif  // FIELDMARK_DOOR_KEYS_H_

// Turns the bytes a caller's terminal sends into keys: a small state machine that does not
// block. CR, CR LF, CR NUL and a lone LF are one Enter; BS and DEL both erase; NUL is dropped;
// whole escape sequences (CSI, SS3, VT220 "~" keys, ESC + one character) are swallowed as one
// key that the game ignores, also when their bytes come split across reads; a cursor-position
// report is told apart, for the ANSI probe.
#ifndef FIELDMARK_DOOR_KEYS_H_
#define FIELDMARK_DOOR_KEYS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

enum Key : int {
  kKeyNone = -1,       // nothing complete yet
  kKeyBackspace = 8,
  kKeyEnter = 13,
  kKeyEscape = 27,     // a lone ESC, after the sequence window passed
  kKeySequence = 256,  // an escape sequence (arrow, function key, ...), swallowed
  kKeyCursorReport = 257,
};

// Bytes of one sequence may come this far apart.
constexpr int64_t kSequenceWindowMs = 250;

struct KeyDecoder {
  std::string pending;
  int64_t last_byte_ms = 0;
  bool after_cr = false;
};

void FeedKeys(KeyDecoder& d, std::string_view bytes, int64_t now_ms);
// The next complete key, or kKeyNone when nothing is complete yet.
int NextKey(KeyDecoder& d, int64_t now_ms);
// Milliseconds until a half-read sequence is given up waiting for; -1 when none is pending.
int64_t SequenceWaitMs(const KeyDecoder& d, int64_t now_ms);
// Drops everything pending, a half-read sequence included.
void ResetKeys(KeyDecoder& d);

}  // namespace fm

#endif  // FIELDMARK_DOOR_KEYS_H_

// Turns the bytes a caller's terminal sends into keys: a small state machine that never
// blocks. CR, CR LF, CR NUL and a lone LF are one Enter; BS and DEL both erase; NUL is dropped;
// whole escape sequences (CSI, SS3, VT220 "~" keys, the Linux console's F-keys, ESC + one
// character) become one key above 255 that the game ignores, also when their bytes come
// split across reads up to kSequenceWindowMs apart. A cursor-position report is told apart
// for the ANSI probe, and the keys the sysop's console uses are named. At most kMaxTypeAhead
// complete keys wait to be taken; further ones are dropped, so memory stays flat whatever a
// caller sends.
#ifndef FIELDMARK_DOOR_KEYS_H_
#define FIELDMARK_DOOR_KEYS_H_

#include <array>
#include <cstddef>
#include <cstdint>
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
// Complete keys kept waiting (type-ahead); what comes beyond them is read and dropped.
constexpr size_t kMaxTypeAhead = 256;

// True for the keys that are not characters (sequences, reports, named keys).
inline bool IsSpecialKey(int key) {
  return key >= kKeySequence;
}

// True for a key the game's reads take: a printable character, Enter or backspace. Only such
// a key shows that the caller is there; control characters, a lone ESC, 0xFF, sequences and
// named keys are read and ignored, so that a client sending them keeps no node from its
// inactivity limit.
inline bool IsTypedKey(int key) {
  return key == kKeyEnter || key == kKeyBackspace || (key >= 0x20 && key < 0x7F) ||
         (key >= 0x80 && key < 0xFF);
}

// The type-ahead: complete keys in a ring of fixed size, as in a UART's buffer, so that
// keeping and taking keys never allocates. Push drops a key that finds the ring full.
struct KeyQueue {
  std::array<int, kMaxTypeAhead> ring{};
  size_t first = 0;  // where the oldest key stands
  size_t count = 0;

  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  bool full() const { return count == kMaxTypeAhead; }
  // The key at position i from the oldest (i < size()).
  int& at(size_t i) { return ring[(first + i) % kMaxTypeAhead]; }
  int& back() { return at(count - 1); }
  void push(int key) {
    if (full()) return;
    ++count;
    at(count - 1) = key;
  }
  int pop() {
    int key = at(0);
    first = (first + 1) % kMaxTypeAhead;
    --count;
    return key;
  }
  void clear() { count = 0; }
};

struct KeyDecoder {
  enum class State { kGround, kEscape, kCsi, kLinuxF, kSs3 };
  State state = State::kGround;
  std::string params;  // parameter and intermediate bytes of the sequence being read
  bool after_cr = false;
  int64_t last_byte_ms = 0;
  KeyQueue keys;  // complete keys not yet taken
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

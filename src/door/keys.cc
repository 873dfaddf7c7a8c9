#include "door/keys.h"

#include <algorithm>

#include "base/text.h"

namespace fm {

namespace {

using State = KeyDecoder::State;

constexpr size_t kMaxParams = 32;  // longer parameter strings are noise; the rest is dropped

bool IsCsiParam(unsigned char c) {
  return c >= 0x20 && c <= 0x3F;
}  // parameters, intermediates
bool IsFinal(unsigned char c) {
  return c >= 0x40 && c <= 0x7E;
}

bool IsCursorReport(const std::string& params) {
  size_t semi = params.find(';');
  if (semi == std::string::npos || semi == 0 || semi + 1 == params.size()) return false;
  for (size_t i = 0; i < params.size(); ++i)
    if (i != semi && (params[i] < '0' || params[i] > '9')) return false;
  return true;
}

// The first parameter, held to int's range however many digits the caller sent.
int FirstNumber(const std::string& params) {
  return LeadingWholeNumber(params, 0);
}

// The key of a VT220-style "ESC [ n ~" sequence.
int TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kKeyHome;
    case 2:
      return kKeyInsert;
    case 3:
      return kKeyDelete;
    case 4:
    case 8:
      return kKeyEnd;
    case 5:
      return kKeyPageUp;
    case 6:
      return kKeyPageDown;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return kKeyF1 + (n - 11);
  if (n >= 17 && n <= 21) return kKeyF1 + 5 + (n - 17);
  if (n == 23 || n == 24) return kKeyF1 + 10 + (n - 23);
  return kKeySequence;
}

// Final letters shared by CSI and SS3: cursor keys, Home and End.
int LetterKey(unsigned char final) {
  switch (final) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    default:
      return kKeySequence;
  }
}

int CsiKey(const std::string& params, unsigned char final) {
  if (final == 'R' && IsCursorReport(params)) return kKeyCursorReport;
  if (final == '~') return TildeKey(FirstNumber(params));
  return LetterKey(final);
}

int Ss3Key(unsigned char final) {
  if (final >= 'P' && final <= 'S') return kKeyF1 + (final - 'P');
  return LetterKey(final);
}

// ESC and one printable character: VT52 cursor keys, otherwise an Alt-key.
int EscapeCharKey(unsigned char c) {
  if (c >= 'A' && c <= 'D') return LetterKey(c);
  return kKeyAlt + c;
}

// Queues a complete key. Beyond kMaxTypeAhead keys the new one is dropped, as a full UART or
// a BBS's input buffer drops it, so that a caller who floods the line during a pause cannot
// make the door's memory grow. The answer to the ANSI probe is the one exception: it takes
// the place of the last key when the queue is full, and holds at most one place.
void Queue(KeyDecoder& d, int key) {
  if (!d.keys.full()) {
    d.keys.push(key);
  } else if (key == kKeyCursorReport && d.keys.back() != kKeyCursorReport) {
    d.keys.back() = key;
  }
}

void Emit(KeyDecoder& d, int key) {
  Queue(d, key);
  d.state = State::kGround;
  d.params.clear();
}

// A half-read sequence whose window has passed: a lone ESC, or a cut-off sequence
// that is swallowed whole.
void GiveUpSequence(KeyDecoder& d) {
  Emit(d, d.state == State::kEscape ? kKeyEscape : kKeySequence);
}

void GroundByte(KeyDecoder& d, unsigned char c) {
  bool after_cr = d.after_cr;
  d.after_cr = c == '\r';
  if (c == 27) {
    d.state = State::kEscape;
    return;
  }
  if (c == '\r') return Emit(d, kKeyEnter);
  if (c == '\n') {
    if (!after_cr) Emit(d, kKeyEnter);
    return;
  }
  if (c == 0) return;
  if (c == 0x7F || c == 0x08) return Emit(d, kKeyBackspace);
  Emit(d, c);
}

void DecodeByte(KeyDecoder& d, unsigned char c) {
  switch (d.state) {
    case State::kGround:
      return GroundByte(d, c);
    case State::kEscape:
      if (c == '[') {
        d.state = State::kCsi;
      } else if (c == 'O') {
        d.state = State::kSs3;
      } else if (c == 27) {
        Queue(d, kKeyEscape);  // ESC ESC: the first one was a lone escape
      } else if (c < 0x20 || c == 0x7F) {
        Emit(d, kKeyEscape);  // a lone escape, then the control key itself
        GroundByte(d, c);
      } else {
        Emit(d, EscapeCharKey(c));
      }
      return;
    case State::kCsi:
      if (c == '[' && d.params.empty()) {
        d.state = State::kLinuxF;
      } else if (IsCsiParam(c)) {
        if (d.params.size() < kMaxParams) d.params += static_cast<char>(c);
      } else if (IsFinal(c)) {
        Emit(d, CsiKey(d.params, c));
      } else {
        Emit(d, kKeySequence);  // malformed: swallow what was read, keep the odd byte
        GroundByte(d, c);
      }
      return;
    case State::kLinuxF:
      if (c >= 'A' && c <= 'E') return Emit(d, kKeyF1 + (c - 'A'));
      Emit(d, kKeySequence);
      if (!IsFinal(c)) GroundByte(d, c);
      return;
    case State::kSs3:
      if (c >= '0' && c <= '9') return;  // xterm's modifier digits
      if (IsFinal(c)) return Emit(d, Ss3Key(c));
      Emit(d, kKeySequence);
      GroundByte(d, c);
      return;
  }
}

bool WindowPassed(const KeyDecoder& d, int64_t now_ms) {
  return d.state != State::kGround && now_ms - d.last_byte_ms >= kSequenceWindowMs;
}

}  // namespace

void FeedKeys(KeyDecoder& d, std::string_view bytes, int64_t now_ms) {
  if (bytes.empty()) return;
  if (WindowPassed(d, now_ms)) GiveUpSequence(d);
  for (char c : bytes) DecodeByte(d, static_cast<unsigned char>(c));
  d.last_byte_ms = now_ms;
}

int NextKey(KeyDecoder& d, int64_t now_ms) {
  if (d.keys.empty() && WindowPassed(d, now_ms)) GiveUpSequence(d);
  if (d.keys.empty()) return kKeyNone;
  return d.keys.pop();
}

int64_t SequenceWaitMs(const KeyDecoder& d, int64_t now_ms) {
  if (d.state == State::kGround) return -1;
  return std::max<int64_t>(0, kSequenceWindowMs - (now_ms - d.last_byte_ms));
}

void DropKeys(KeyDecoder& d) {
  d.keys.clear();
}

bool TakeCursorReport(KeyDecoder& d) {
  size_t i = 0;
  while (i < d.keys.size() && d.keys.at(i) != kKeyCursorReport) ++i;
  if (i == d.keys.size()) return false;
  // The keys after it move up one place, keeping their order.
  for (; i + 1 < d.keys.size(); ++i) d.keys.at(i) = d.keys.at(i + 1);
  --d.keys.count;
  return true;
}

}  // namespace fm

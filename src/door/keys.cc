#include "door/keys.h"

namespace fm {

namespace {

constexpr size_t kMaxSequence = 32;  // longer "sequences" are noise; give up on them

bool IsCsiParam(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool IsCsiIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsCsiFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

bool IsCursorReport(std::string_view params) {
  size_t semi = params.find(';');
  if (semi == std::string_view::npos || semi == 0 || semi + 1 == params.size()) return false;
  for (size_t i = 0; i < params.size(); ++i)
    if (i != semi && (params[i] < '0' || params[i] > '9')) return false;
  return true;
}

// Length of the escape sequence at the start of s (s[0] is ESC), 0 when it is not complete.
size_t SequenceLength(std::string_view s, bool* report) {
  *report = false;
  if (s.size() < 2) return 0;
  unsigned char second = static_cast<unsigned char>(s[1]);
  if (second == '[') {
    size_t i = 2;
    while (i < s.size() && IsCsiParam(static_cast<unsigned char>(s[i]))) ++i;
    while (i < s.size() && IsCsiIntermediate(static_cast<unsigned char>(s[i]))) ++i;
    if (i == s.size()) return 0;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (!IsCsiFinal(c)) return i;  // malformed: swallow what was read, keep the odd byte
    *report = c == 'R' && IsCursorReport(s.substr(2, i - 2));
    return i + 1;
  }
  if (second == 'O') return s.size() >= 3 ? 3 : 0;
  if (second == 27) return 1;  // ESC ESC: the first is a lone escape
  return 2;                    // ESC + one character (VT52 keys, Alt-key)
}

}  // namespace

void FeedKeys(KeyDecoder& d, std::string_view bytes, int64_t now_ms) {
  if (bytes.empty()) return;
  d.pending.append(bytes);
  d.last_byte_ms = now_ms;
}

int NextKey(KeyDecoder& d, int64_t now_ms) {
  while (!d.pending.empty()) {
    unsigned char c = static_cast<unsigned char>(d.pending[0]);
    if (c == 27) {
      bool report = false;
      size_t len = SequenceLength(d.pending, &report);
      bool timed_out = now_ms - d.last_byte_ms >= kSequenceWindowMs;
      if (len == 0 && d.pending.size() < kMaxSequence && !timed_out) return kKeyNone;
      d.after_cr = false;
      if (len == 0) {
        // Given up waiting: a lone ESC, or a cut-off sequence that is swallowed whole.
        bool lone = d.pending.size() == 1;
        d.pending.clear();
        return lone ? kKeyEscape : kKeySequence;
      }
      d.pending.erase(0, len);
      if (len == 1) return kKeyEscape;
      return report ? kKeyCursorReport : kKeySequence;
    }
    d.pending.erase(0, 1);
    bool after_cr = d.after_cr;
    d.after_cr = c == '\r';
    if (c == '\r') return kKeyEnter;
    if ((c == '\n' || c == 0) && after_cr) continue;
    if (c == '\n') return kKeyEnter;
    if (c == 0) continue;
    if (c == 0x7F || c == 0x08) return kKeyBackspace;
    return c;
  }
  return kKeyNone;
}

int64_t SequenceWaitMs(const KeyDecoder& d, int64_t now_ms) {
  if (d.pending.empty() || d.pending[0] != 27) return -1;
  int64_t left = kSequenceWindowMs - (now_ms - d.last_byte_ms);
  return left < 0 ? 0 : left;
}

void ResetKeys(KeyDecoder& d) {
  d.pending.clear();
  d.after_cr = false;
}

}  // namespace fm

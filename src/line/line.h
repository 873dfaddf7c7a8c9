// The caller's line as the door sees it: bytes out, bytes in with a time limit, and hang-up.
// Backends: standard input/output (a BBS's pseudo-terminal or pipe), an inherited socket,
// a serial device, the sysop's console, and a scripted line in tests.
#ifndef FIELDMARK_LINE_LINE_H_
#define FIELDMARK_LINE_LINE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

enum class Receive { kData, kTimeout, kHangup };

class Line {
 public:
  virtual ~Line() = default;
  // Sends all of bytes; false when the caller is gone. A line that takes no byte for the
  // stall limit counts as gone: a caller who stops reading never holds the door.
  virtual bool Send(std::string_view bytes) = 0;
  // The stall limit of the sends that follow, in milliseconds (negative: none).
  void SetStallLimit(int64_t ms) { stall_limit_ms_ = ms; }
  int64_t stall_limit_ms() const { return stall_limit_ms_; }
  // Waits up to timeout_ms (0: just look) for input and appends what came to *bytes.
  virtual Receive Wait(std::string* bytes, int timeout_ms) = 0;
  // Puts the line back as it was found (terminal modes); called on every way out.
  virtual void Restore() {}
  // Bytes sent that this end still holds for the caller (UnsentBytes): 0 when they are gone
  // on, or when nothing of them is lost with the door; -1 when this end cannot tell.
  virtual int Unsent() { return 0; }

 private:
  int64_t stall_limit_ms_ = -1;
};

}  // namespace fm

#endif  // FIELDMARK_LINE_LINE_H_

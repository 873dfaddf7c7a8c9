// Reads the ECMA-48 structure of the door's output a byte at a time, for its interpreter
// (base/screen_grid.h): plain bytes, ESC and the byte after it, and control sequences
// (ESC "[", parameter bytes, one final byte) with their numbers. What each means is the
// caller's; a sequence broken by a byte that cannot be in one is dropped with that byte.
#ifndef FIELDMARK_BASE_ANSI_READER_H_
#define FIELDMARK_BASE_ANSI_READER_H_

#include <string>
#include <vector>

namespace fm {

struct AnsiToken {
  enum class Kind { kNone, kText, kEscape, kSequence };
  Kind kind = Kind::kNone;  // kNone: the byte is part of something not yet complete
  char byte = 0;            // the plain byte, the byte after ESC, or the final byte
};

class AnsiReader {
 public:
  // The most parameter bytes of one sequence kept: the door's own are far shorter.
  static constexpr size_t kMaxParamBytes = 32;

  // Takes the next byte and says what it completes.
  AnsiToken Take(char c);
  // Of the sequence just completed: its numbers, ';' between them (a missing one is 0, and
  // there is always at least one; a private one's "?" is not read), and whether it is a
  // private one (ESC "[?").
  std::vector<int> Numbers() const;
  bool Private() const { return !params_.empty() && params_[0] == '?'; }

 private:
  enum class State { kGround, kEscape, kCsi };
  State state_ = State::kGround;
  std::string params_;
};

}  // namespace fm

#endif  // FIELDMARK_BASE_ANSI_READER_H_

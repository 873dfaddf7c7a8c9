// Telnet on a line the door owns (a raw inherited socket): commands and subnegotiations are
// stripped from the input, IAC IAC is one 0xFF byte, and the NUL or LF that telnet puts after
// a CR goes. The door does not negotiate: the BBS did that before starting it. On the way out
// a 0xFF byte is doubled (the door never sends one, but the line stays correct if it did).
#ifndef FIELDMARK_LINE_TELNET_H_
#define FIELDMARK_LINE_TELNET_H_

#include <memory>
#include <string>
#include <string_view>

#include "line/line.h"

namespace fm {

struct TelnetFilter {
  enum class State { kData, kCommand, kOption, kSub, kSubCommand };
  State state = State::kData;
  bool after_cr = false;
  size_t sub_length = 0;
};

// The data bytes of input, without telnet's; state carries across calls.
std::string FilterTelnetInput(TelnetFilter& f, std::string_view input);
// Output with 0xFF doubled.
std::string EscapeTelnetOutput(std::string_view output);

// A line with telnet filtering on top of another.
class TelnetLine : public Line {
 public:
  explicit TelnetLine(std::unique_ptr<Line> inner) : inner_(std::move(inner)) {}
  bool Send(std::string_view bytes) override;
  Receive Wait(std::string* bytes, int timeout_ms) override;
  void Restore() override { inner_->Restore(); }
  int Unsent() override { return inner_->Unsent(); }

 private:
  std::unique_ptr<Line> inner_;
  TelnetFilter filter_;
};

}  // namespace fm

#endif  // FIELDMARK_LINE_TELNET_H_

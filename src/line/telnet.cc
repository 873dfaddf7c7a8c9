#include "line/telnet.h"

namespace fm {

namespace {

using State = TelnetFilter::State;

constexpr unsigned char kIac = 255;
constexpr unsigned char kSb = 250;
constexpr unsigned char kSe = 240;
constexpr unsigned char kWill = 251;
constexpr unsigned char kDont = 254;
// A subnegotiation that never ends is given up after this many bytes, so that a broken
// client cannot swallow all further input.
constexpr size_t kMaxSub = 1024;

void DataByte(TelnetFilter& f, unsigned char c, std::string* out) {
  bool after_cr = f.after_cr;
  f.after_cr = c == '\r';
  if (after_cr && (c == 0 || c == '\n')) return;
  out->push_back(static_cast<char>(c));
}

}  // namespace

std::string FilterTelnetInput(TelnetFilter& f, std::string_view input) {
  std::string out;
  for (char ch : input) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (f.state) {
      case State::kData:
        if (c == kIac)
          f.state = State::kCommand;
        else
          DataByte(f, c, &out);
        break;
      case State::kCommand:
        if (c == kIac) {
          DataByte(f, c, &out);
          f.state = State::kData;
        } else if (c >= kWill && c <= kDont) {
          f.state = State::kOption;
        } else if (c == kSb) {
          f.state = State::kSub;
          f.sub_length = 0;
        } else {
          f.state = State::kData;  // NOP, GA, AYT, a stray SE ...: one byte
        }
        break;
      case State::kOption:
        f.state = State::kData;
        break;
      case State::kSub:
        if (c == kIac)
          f.state = State::kSubCommand;
        else if (++f.sub_length > kMaxSub)
          f.state = State::kData;
        break;
      case State::kSubCommand:
        f.state = c == kSe ? State::kData : State::kSub;
        break;
    }
  }
  return out;
}

std::string EscapeTelnetOutput(std::string_view output) {
  std::string out;
  out.reserve(output.size());
  for (char c : output) {
    out.push_back(c);
    if (static_cast<unsigned char>(c) == kIac) out.push_back(c);
  }
  return out;
}

bool TelnetLine::Send(std::string_view bytes) {
  inner_->SetStallLimit(stall_limit_ms());
  return inner_->Send(EscapeTelnetOutput(bytes));
}

Receive TelnetLine::Wait(std::string* bytes, int timeout_ms) {
  std::string raw;
  Receive r = inner_->Wait(&raw, timeout_ms);
  bytes->append(FilterTelnetInput(filter_, raw));
  return r;
}

}  // namespace fm

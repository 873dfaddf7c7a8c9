#include "base/ansi_reader.h"

#include "base/text.h"

namespace fm {

namespace {

constexpr char kEsc = '\x1b';

}  // namespace

AnsiToken AnsiReader::Take(char c) {
  const auto b = static_cast<unsigned char>(c);
  switch (state_) {
    case State::kGround:
      if (c == kEsc) {
        state_ = State::kEscape;
        return {};
      }
      return {AnsiToken::Kind::kText, c};
    case State::kEscape:
      if (c == '[') {
        state_ = State::kCsi;
        params_.clear();
        return {};
      }
      if (c == kEsc) return {};  // a new escape in place of the first
      state_ = State::kGround;
      return {AnsiToken::Kind::kEscape, c};
    case State::kCsi:
      if (b >= 0x20 && b <= 0x3F) {
        if (params_.size() < kMaxParamBytes) params_ += c;
        return {};
      }
      state_ = State::kGround;
      if (b >= 0x40 && b <= 0x7E) return {AnsiToken::Kind::kSequence, c};
      return {};
  }
  return {};
}

std::vector<int> AnsiReader::Numbers() const {
  std::vector<int> out;
  size_t start = Private() ? 1 : 0;  // past the "?"
  for (;;) {
    size_t semi = params_.find(';', start);
    out.push_back(LeadingWholeNumber(std::string_view(params_).substr(start, semi - start), 0));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return out;
}

}  // namespace fm

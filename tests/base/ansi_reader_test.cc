#include "base/ansi_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace fm {
namespace {

// What a reader makes of bytes: t<byte> for a plain byte, e<byte> for ESC and a byte,
// s<final>(numbers) for a sequence, ?-marked when private.
std::string Tokens(const std::string& bytes) {
  AnsiReader reader;
  std::string out;
  for (char c : bytes) {
    const AnsiToken t = reader.Take(c);
    if (t.kind == AnsiToken::Kind::kText) out += std::string("t") + t.byte;
    if (t.kind == AnsiToken::Kind::kEscape) out += std::string("e") + t.byte;
    if (t.kind != AnsiToken::Kind::kSequence) continue;
    out += std::string(reader.Private() ? "s?" : "s") + t.byte + "(";
    for (int n : reader.Numbers()) out += std::to_string(n) + ",";
    out += ")";
  }
  return out;
}

TEST(AnsiReaderTest, SplitsBytesEscapesAndSequences) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\r\n", "tat\rt\n"},
      {"\x1b[1;37;42m", "sm(1,37,42,)"},
      {"\x1b[m\x1b[;5H", "sm(0,)sH(0,5,)"},
      {"\x1b[?25l", "s?l(25,)"},
      {"\x1b"
       "7x\x1b"
       "8",
       "e7txe8"},
      {"\x1b\x1b[2J", "sJ(2,)"},                 // a second ESC starts afresh
      {"\x1b[1\nx", "tx"},                       // broken by a byte no sequence holds
      {"\x1b[3", ""},                            // cut short
      {"\x1b[99999999999C", "sC(2147483647,)"},  // held to int's range
  };
  for (const auto& [bytes, tokens] : cases) EXPECT_EQ(Tokens(bytes), tokens) << tokens;
}

TEST(AnsiReaderTest, KeepsABoundedNumberOfParameterBytes) {
  std::string many = "\x1b[";
  for (int i = 0; i < 40; ++i) many += "1;";
  many += "31m";
  AnsiReader reader;
  std::vector<int> numbers;
  for (char c : many)
    if (reader.Take(c).kind == AnsiToken::Kind::kSequence) numbers = reader.Numbers();
  EXPECT_EQ(numbers.size(), AnsiReader::kMaxParamBytes / 2 + 1);
  EXPECT_EQ(numbers.back(), 0);  // the 31 was past the bound
}

}  // namespace
}  // namespace fm

#include "line/telnet.h"

#include <gtest/gtest.h>

#include <string>

namespace fm {
namespace {

using namespace std::string_literals;

struct TelnetCase {
  std::string input;
  std::string data;
};

const TelnetCase kCases[] = {
    {"hello", "hello"},
    {"\xff\xfb\x01hi", "hi"},  // IAC WILL ECHO
    {"a\xff\xfd\x03"
     "b\xff\xfe\x22"
     "c",
     "abc"},                                              // DO SGA, DONT LINEMODE
    {"\xff\xff", "\xff"},                                 // an escaped 0xFF is data
    {"x\xff\xfa\x18\x00VT100\xff\xf0y"s, "xy"},           // a terminal-type subnegotiation
    {"\xff\xfa\x1f\x00\xff\xff\x00\x19\xff\xf0z"s, "z"},  // NAWS with an escaped 255 inside
    {"\xff\xf1q", "q"},                                   // NOP
    {"\xff\xf6r", "r"},                                   // AYT
    {"\r\n", "\r"},
    {"\r\0"s, "\r"},
    {"\r\rx", "\r\rx"},
    {"\n\0a"s, "\n\0a"s},            // only after a CR
    {"ok\r\xff\xfb\x01\n", "ok\r"},  // a command between CR and LF
};

std::string FilterInPieces(const std::string& input, size_t cut) {
  TelnetFilter f;
  std::string data = FilterTelnetInput(f, input.substr(0, cut));
  return data + FilterTelnetInput(f, input.substr(cut));
}

TEST(TelnetFilterTest, StripsCommandsWholeAndSplitAtEveryPoint) {
  for (const TelnetCase& c : kCases) {
    for (size_t cut = 0; cut <= c.input.size(); ++cut)
      EXPECT_EQ(FilterInPieces(c.input, cut), c.data) << "case " << &c - kCases << " cut " << cut;
  }
}

TEST(TelnetFilterTest, AnUnendedSubnegotiationIsGivenUp) {
  TelnetFilter f;
  std::string input = "\xff\xfa\x18" + std::string(5000, 'x');
  EXPECT_LT(FilterTelnetInput(f, input).size(), 5000u);
  EXPECT_EQ(FilterTelnetInput(f, "abc"), "abc");
}

TEST(TelnetFilterTest, OutputDoublesIac) {
  EXPECT_EQ(EscapeTelnetOutput("a\xff"
                               "b"),
            "a\xff\xff"
            "b");
  EXPECT_EQ(EscapeTelnetOutput("plain"), "plain");
}

}  // namespace
}  // namespace fm

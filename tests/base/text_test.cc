// The number readings, and the cleaning of text from outside: a caller's name, a stored
// field, a log line.
#include "base/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace fm {
namespace {

// The lenient reading: the number a text starts with, whatever follows it.
TEST(NumberTextTest, LeadingNumberReadsWhatATextStartsWith) {
  struct Case {
    const char* text;
    bool found;
    double number;
  };
  const Case cases[] = {
      {"42", true, 42},  {"  \t 42", true, 42}, {"42abc", true, 42},  {"4 2", true, 4},
      {"-7", true, -7},  {"+7", true, 7},       {"12.5", true, 12.5}, {"12.5.7", true, 12.5},
      {".5", true, 0.5}, {"-.5", true, -0.5},   {"007", true, 7},     {"1e3", true, 1},
      {"", false, 0},    {"   ", false, 0},     {"abc", false, 0},    {"-", false, 0},
      {".", false, 0},   {"..5", false, 0},     {"- 5", false, 0},    {"+-5", false, 0},
  };
  for (const Case& c : cases) {
    double found = -99;
    EXPECT_EQ(FindLeadingNumber(c.text, &found), c.found) << c.text;
    EXPECT_EQ(found, c.found ? c.number : -99) << c.text << ": left alone without a digit";
    EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
  }
}

TEST(NumberTextTest, LeadingWholeNumberDropsTheFractionAndHoldsToIntsRange) {
  struct Case {
    std::string text;
    int number;
  };
  const Case cases[] = {
      {"5", 5},
      {"5.9", 5},
      {"-5.9", -5},
      {"5;2", 5},
      {"4294967301", INT_MAX},  // 2^32 + 5 stays large instead of wrapping to 5
      {"-4294967301", INT_MIN},
      {std::string(400, '9'), INT_MAX},
      {"x", -1},
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingWholeNumber(c.text, -1), c.number) << c.text;
}

// The strict and the plain reading take the whole text or nothing.
TEST(NumberTextTest, WholeAndPlainNumbersTakeTheWholeTextWithinTheRange) {
  struct Case {
    const char* text;
    int lo, hi;
    bool whole;  // ReadWholeNumber takes it
    bool plain;  // ReadPlainNumber takes it
    int number;
  };
  const Case cases[] = {
      {"9", 1, 9, true, true, 9},     {"1", 1, 9, true, true, 1},
      {"0", 0, 9, true, true, 0},     {"-3", -5, 5, true, true, -3},
      {"03", 1, 9, true, false, 3},   {"-0", -5, 5, true, false, 0},
      {"10", 1, 9, false, false, 0},  {"0", 1, 9, false, false, 0},
      {"+3", 1, 9, false, false, 0},  {" 3", 1, 9, false, false, 0},
      {"3 ", 1, 9, false, false, 0},  {"3x", 1, 9, false, false, 0},
      {"3.0", 1, 9, false, false, 0}, {"", 0, 9, false, false, 0},
      {"-", -5, 5, false, false, 0},  {"99999999999999999999", INT_MIN, INT_MAX, false, false, 0},
  };
  for (const Case& c : cases) {
    int whole = -99;
    EXPECT_EQ(ReadWholeNumber(c.text, c.lo, c.hi, &whole), c.whole) << c.text;
    EXPECT_EQ(whole, c.whole ? c.number : -99) << c.text;
    int plain = -99;
    EXPECT_EQ(ReadPlainNumber(c.text, c.lo, c.hi, &plain), c.plain) << c.text;
    EXPECT_EQ(plain, c.plain ? c.number : -99) << c.text;
  }
}

TEST(NumberTextTest, IsDigitsWantsDigitsOnlyAndAtLeastOne) {
  EXPECT_TRUE(IsDigits("0123456789"));
  EXPECT_FALSE(IsDigits(""));
  EXPECT_FALSE(IsDigits("-1"));
  EXPECT_FALSE(IsDigits("1 "));
  EXPECT_FALSE(IsDigits("1a"));
}

// A DOOR32.SYS name seen in the wild of an attack: a screen wipe, a window title set by OSC,
// a bell, a colour, telnet's 0xFF, a BBS colour code (Ctrl-A), DEL and a carriage return.
const std::string kHostileName = "Ev \x1b[2J \x1b]0;PWN\x07 il \x1b[31m \xff\x01\x7f\r BAD";

TEST(NumberTextTest, CountTextSaysOneUnitOrMany) {
  EXPECT_EQ(CountText(1, "minute"), "1 minute");
  EXPECT_EQ(CountText(0, "minute"), "0 minutes");
  EXPECT_EQ(CountText(120, "minute"), "120 minutes");
  EXPECT_EQ(CountText(-1, "day"), "-1 days");
}

TEST(SafeCallerNameTest, RemovesControlBytesTrimsAndCutsToTheNameField) {
  struct Case {
    std::string given;
    std::string safe;
  };
  const std::string thirty = "Bartholomew Fitzgerald-Montgom";  // 30 characters
  const Case cases[] = {
      {"Joe Caller", "Joe Caller"},
      {"   Joe Caller  ", "Joe Caller"},
      {kHostileName, "Ev [2J ]0;PWN il [31m  BAD"},
      {"Joe\nCaller", "JoeCaller"},  // a PCBOARD.SYS name field with LF
      {"\x01"
       "cJoe\x01"
       "0",
       "cJoe0"},                         // BBS colour codes lose their Ctrl-A
      {"Joe\tCaller\x1a", "JoeCaller"},  // tab and DOS end of file
      {"M\x81ller \x9a"
       "ber",
       "M\x81ller \x9a"
       "ber"},                                            // code page 437 letters stay
      {"\x1b\x1b\x1b\x1b\x1b" + thirty + "xyz", thirty},  // removed bytes take no room
      {thirty + "III", thirty},
      {thirty.substr(0, 29) + " Q", thirty.substr(0, 29)},  // no blank left at the cut
      {" \x1b \x07\x7f\xff\x01 \r\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LogSafe(c.given, 200));
    const std::string safe = SafeCallerName(c.given);
    EXPECT_EQ(safe, c.safe);
    EXPECT_LE(safe.size(), kCallerNameWidth);
    EXPECT_EQ(SafeCallerName(safe), safe) << "cleaning twice changes nothing";
  }
}

TEST(PrintableFieldTest, ControlBytesAreLeftOutAndTheWidthKept) {
  struct Case {
    std::string value;
    size_t width;
    std::string fitted;
  };
  const Case cases[] = {
      {"Bears", 8, "Bears   "},
      {"B\x1b[2Jears", 8, "B[2Jears"},
      {"\x01\x02\x03"
       "12-31-2026",
       10, "12-31-2026"},
      {"50\r\n", 3, "50 "},
      {"\xff\x7f", 2, "  "},
      {"Towel Person\x07", 4, "Towe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPrintable(c.value, c.width), c.fitted);
    std::string row = "|";
    AppendPrintableField(row, c.value, c.width);
    EXPECT_EQ(row, "|" + c.fitted);
  }
  EXPECT_EQ(WithoutControlBytes(kHostileName), "Ev [2J ]0;PWN il [31m  BAD");
}

TEST(LogSafeTest, EveryByteButPrintableAsciiIsEscapedAndTheTextBounded) {
  struct Case {
    std::string text;
    size_t max;
    std::string logged;
  };
  const Case cases[] = {
      {"session for Joe Caller", 100, "session for Joe Caller"},
      {"Joe\n2026-01-01 00:00:00 node 1: forged", 100,
       "Joe\\x0a2026-01-01 00:00:00 node 1: forged"},
      {"\x1b[2J\x1b]0;PWN\x07", 100, "\\x1b[2J\\x1b]0;PWN\\x07"},
      {"\r\t\x7f\xff\x81", 100, "\\x0d\\x09\\x7f\\xff\\x81"},
      {std::string(5000, 'a'), 10, "aaaaaaaaaa..."},
      {"0123456789", 10, "0123456789"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogSafe(c.text, c.max), c.logged);
}

// Every byte value at every place of a text, the word-wide test against the byte one.
TEST(TextTest, HasControlByteFindsEachControlByteWhereverItStands) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    for (size_t at = 0; at < 20; ++at) {
      std::string text = "Printable \xc9 texts!!!";
      ASSERT_EQ(text.size(), 20u);
      text[at] = c;
      ASSERT_EQ(HasControlByte(text), IsControlByte(c)) << "byte " << b << " at " << at;
    }
  }
  EXPECT_FALSE(HasControlByte(""));
  EXPECT_FALSE(HasControlByte(std::string(114, '\x80')));
}

}  // namespace
}  // namespace fm

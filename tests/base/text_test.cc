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

}  // namespace
}  // namespace fm

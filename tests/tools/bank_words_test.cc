#include "tools/bank_words.h"

#include <gtest/gtest.h>

#include <string>

namespace fm::sysop {
namespace {

// Lower case as the wording checks compare words: ASCII and the CP437 capitals that have a
// small letter there; every other byte as it is.
TEST(BankWordsTest, LowerFoldsTheCapitalsOfTheCodePage) {
  struct Case {
    const char* name;
    std::string text, lower;
  };
  const Case cases[] = {
      {"ascii", "Walter PAYTON 1984", "walter payton 1984"},
      {"C cedilla", "\x80", "\x87"},
      {"A diaeresis", "\x8E", "\x84"},
      {"A ring", "\x8F", "\x86"},
      {"E acute", "\x90", "\x82"},
      {"AE", "\x92", "\x91"},
      {"O diaeresis", "\x99", "\x94"},
      {"U diaeresis", "\x9A", "\x81"},
      {"N tilde", "\xA5", "\xA4"},
      {"small letters and sharp s stay", "\x87\x84\x81\xE1", "\x87\x84\x81\xE1"},
      {"bytes beside the capitals stay", "\x91\x9B\xA4\xA6", "\x91\x9B\xA4\xA6"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lower(c.text), c.lower) << c.name;
}

}  // namespace
}  // namespace fm::sysop

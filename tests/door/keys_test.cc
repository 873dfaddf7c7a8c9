#include "door/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fm {
namespace {

using namespace std::string_literals;

struct Chunk {
  std::string bytes;
  int64_t at_ms;
};

// Feeds the chunks at their times and takes every key, the last ones well after the window.
std::vector<int> Decode(const std::vector<Chunk>& chunks) {
  KeyDecoder d;
  std::vector<int> keys;
  int64_t now = 0;
  for (const Chunk& c : chunks) {
    now = c.at_ms;
    for (int k = NextKey(d, now); k != kKeyNone; k = NextKey(d, now)) keys.push_back(k);
    FeedKeys(d, c.bytes, now);
  }
  now += 10 * kSequenceWindowMs;
  for (int k = NextKey(d, now); k != kKeyNone; k = NextKey(d, now)) keys.push_back(k);
  return keys;
}

struct KeyCase {
  std::string bytes;
  std::vector<int> keys;
};

const KeyCase kCases[] = {
    {"a", {'a'}},
    {"\r", {kKeyEnter}},
    {"\r\n", {kKeyEnter}},
    {"\r\0"s, {kKeyEnter}},
    {"\n", {kKeyEnter}},
    {"\r\r", {kKeyEnter, kKeyEnter}},
    {"\r\n\n", {kKeyEnter, kKeyEnter}},
    {"a\0b"s, {'a', 'b'}},
    {"\b", {kKeyBackspace}},
    {"\x7f", {kKeyBackspace}},
    {"\x03", {3}},
    {"\x1b[A", {kKeyUp}},
    {"\x1b[B", {kKeyDown}},
    {"\x1b[C", {kKeyRight}},
    {"\x1b[D", {kKeyLeft}},
    {"\x1b[1;5A", {kKeyUp}},
    {"\x1bOA", {kKeyUp}},
    {"\x1bOB", {kKeyDown}},
    {"\x1bOP", {kKeyF1}},
    {"\x1bOS", {kKeyF1 + 3}},
    {"\x1b[H", {kKeyHome}},
    {"\x1b[F", {kKeyEnd}},
    {"\x1b[1~", {kKeyHome}},
    {"\x1b[2~", {kKeyInsert}},
    {"\x1b[3~", {kKeyDelete}},
    {"\x1b[4~", {kKeyEnd}},
    {"\x1b[5~", {kKeyPageUp}},
    {"\x1b[6~", {kKeyPageDown}},
    {"\x1b[11~", {kKeyF1}},
    {"\x1b[15~", {kKeyF1 + 4}},
    {"\x1b[17~", {kKeyF1 + 5}},
    {"\x1b[21~", {kKeyF1 + 9}},
    {"\x1b[24~", {kKeyF1 + 11}},
    {"\x1b[200~", {kKeySequence}},
    {"\x1b[0005~", {kKeyPageUp}},
    // 2^32 + 5 and a run past the parameter limit: held to int's range, never wrapped to 5.
    {"\x1b[4294967301~", {kKeySequence}},
    {"\x1b[5555555555555555555555555555555555555555~", {kKeySequence}},
    {"\x1b[[A", {kKeyF1}},
    {"\x1b[[E", {kKeyF1 + 4}},
    {"\x1b[12;40R", {kKeyCursorReport}},
    {"\x1b[?1;2c", {kKeySequence}},
    {"\x1b"
     "A",
     {kKeyUp}},
    {"\x1bh", {kKeyAlt + 'h'}},
    {"\x1b", {kKeyEscape}},
    {"\x1b\x1b[A", {kKeyEscape, kKeyUp}},
    {"\x1b\r", {kKeyEscape, kKeyEnter}},
    {"\x1b[\r", {kKeySequence, kKeyEnter}},
    {"\x1b[", {kKeySequence}},
    {"x\x1b[Ay", {'x', kKeyUp, 'y'}},
    {"\r\x1b[B\n", {kKeyEnter, kKeyDown, kKeyEnter}},
    {"\x82\xff", {0x82, 0xFF}},
};

std::string Shown(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F)
      out += static_cast<char>(c);
    else
      out += "<" + std::to_string(c) + ">";
  }
  return out;
}

TEST(KeyDecoderTest, WholeInput) {
  for (const KeyCase& c : kCases) EXPECT_EQ(Decode({{c.bytes, 0}}), c.keys) << Shown(c.bytes);
}

TEST(KeyDecoderTest, SplitAtEveryPointWithinTheWindow) {
  for (const KeyCase& c : kCases) {
    for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
      std::vector<Chunk> chunks = {{c.bytes.substr(0, cut), 0},
                                   {c.bytes.substr(cut), kSequenceWindowMs - 10}};
      EXPECT_EQ(Decode(chunks), c.keys) << Shown(c.bytes) << " cut at " << cut;
    }
  }
}

TEST(KeyDecoderTest, SplitWithAGapLongerThanTheWindow) {
  struct GapCase {
    std::string first, second;
    std::vector<int> keys;
  };
  const GapCase cases[] = {
      {"\x1b", "[A", {kKeyEscape, '[', 'A'}},
      {"\x1b[", "A", {kKeySequence, 'A'}},
      {"\x1b[1;", "5R", {kKeySequence, '5', 'R'}},
      {"\x1bO", "P", {kKeySequence, 'P'}},
      {"\r", "\n", {kKeyEnter}},  // CR LF stays one Enter however slow
      {"a", "b", {'a', 'b'}},
  };
  for (const GapCase& c : cases) {
    EXPECT_EQ(Decode({{c.first, 0}, {c.second, kSequenceWindowMs + 50}}), c.keys)
        << Shown(c.first) << " | " << Shown(c.second);
  }
}

TEST(KeyDecoderTest, WaitsForAHalfReadSequenceOnlyWithinTheWindow) {
  KeyDecoder d;
  EXPECT_EQ(SequenceWaitMs(d, 0), -1);
  FeedKeys(d, "\x1b[", 1000);
  EXPECT_EQ(NextKey(d, 1100), kKeyNone);
  EXPECT_EQ(SequenceWaitMs(d, 1100), kSequenceWindowMs - 100);
  EXPECT_EQ(NextKey(d, 1000 + kSequenceWindowMs), kKeySequence);
  EXPECT_EQ(SequenceWaitMs(d, 2000), -1);
}

TEST(KeyDecoderTest, DroppedKeysLeaveAHalfReadSequenceToBeSwallowed) {
  KeyDecoder d;
  FeedKeys(d, "ab\x1b[", 0);
  DropKeys(d);
  FeedKeys(d, "Ac", 100);
  EXPECT_EQ(NextKey(d, 100), kKeyUp);
  EXPECT_EQ(NextKey(d, 100), 'c');

  KeyDecoder e;
  FeedKeys(e, "x\r", 0);
  DropKeys(e);
  FeedKeys(e, "\ny", 10);
  EXPECT_EQ(NextKey(e, 10), 'y');  // the LF of the dropped CR LF is no Enter
}

TEST(KeyDecoderTest, TakesTheCursorReportOutOfTheKeys) {
  KeyDecoder d;
  FeedKeys(d, "q\x1b[5;1Rw", 0);
  EXPECT_TRUE(TakeCursorReport(d));
  EXPECT_FALSE(TakeCursorReport(d));
  EXPECT_EQ(NextKey(d, 0), 'q');
  EXPECT_EQ(NextKey(d, 0), 'w');
  EXPECT_EQ(NextKey(d, 0), kKeyNone);
}

// The type-ahead holds kMaxTypeAhead keys; what comes beyond them is dropped, whatever the
// caller sends and however long, and keys are taken again as soon as there is room. The
// answer to the ANSI probe still finds a place.
TEST(KeyDecoderTest, TypeAheadBeyondTheBoundIsDropped) {
  KeyDecoder d;
  std::string flood;
  for (int i = 0; i < 10'000; ++i) flood += static_cast<char>('a' + i % 26);
  for (int i = 0; i < 100; ++i) FeedKeys(d, flood, 0);  // a million keys
  ASSERT_EQ(d.keys.size(), kMaxTypeAhead);
  FeedKeys(d, "\x1b[24;80R", 0);
  EXPECT_EQ(d.keys.size(), kMaxTypeAhead);
  EXPECT_TRUE(TakeCursorReport(d));
  for (size_t i = 0; i + 1 < kMaxTypeAhead; ++i)
    ASSERT_EQ(NextKey(d, 0), 'a' + static_cast<int>(i % 26)) << i;  // the first keys, in order
  FeedKeys(d, "\rQ", 0);
  EXPECT_EQ(NextKey(d, 0), kKeyEnter);
  EXPECT_EQ(NextKey(d, 0), 'Q');
  EXPECT_EQ(NextKey(d, 0), kKeyNone);
}

}  // namespace
}  // namespace fm

#include "door/door.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cells.h"
#include "support/fake_line.h"

namespace fm {
namespace {

using test::FakeDoor;

struct PrintCase {
  const char* name;
  const char* text;
  Style style;
  Place place;
  bool ansi, colour;
  const char* bytes;
};

TEST(PrintAtTest, SendsExactBytes) {
  const PrintCase cases[] = {
      {"plain",
       "text",
       {.fg = 15, .bg = 2},
       {.row = 5, .col = 10, .newline = true},
       true,
       true,
       "\x1b[5;10f\x1b[1;37;42mtext\x1b[0m\r\n"},
      {"dark on grey",
       "x",
       {.fg = 4, .bg = 7},
       {.row = 1, .col = 1},
       true,
       true,
       "\x1b[1;1f\x1b[0;31;47mx\x1b[0m"},
      {"centred",
       "abcd",
       {.fg = 7},
       {.row = 3, .centre = true},
       true,
       true,
       "\x1b[3;38f\x1b[0;37;40mabcd\x1b[0m"},
      {"clamped",
       "z",
       {.fg = 7},
       {.row = 40, .col = 99},
       true,
       true,
       "\x1b[23;80f\x1b[0;37;40mz\x1b[0m"},
      {"upper",
       "abC",
       {.fg = 7, .letter_case = Style::Case::kUpper},
       {.row = 2, .col = 2},
       true,
       true,
       "\x1b[2;2f\x1b[0;37;40mABC\x1b[0m"},
      {"lower",
       "AbC",
       {.fg = 7, .letter_case = Style::Case::kLower},
       {.row = 2, .col = 2},
       true,
       true,
       "\x1b[2;2f\x1b[0;37;40mabc\x1b[0m"},
      {"blink",
       "b",
       {.fg = 4, .blink = true},
       {.row = 1, .col = 1},
       true,
       true,
       "\x1b[1;1f\x1b[5;31;40mb\x1b[0m"},
      {"bright blink",
       "b",
       {.fg = 12, .blink = true},
       {.row = 1, .col = 1},
       true,
       true,
       "\x1b[1;1f\x1b[1;31;40m\x1b[5;31;40mb\x1b[0m"},
      {"beep",
       "!",
       {.fg = 7, .beep = true},
       {.row = 1, .col = 1},
       true,
       true,
       "\x1b[1;1f\x1b[0;37;40m\a!\x1b[0m"},
      {"odd colours",
       "q",
       {.fg = 99, .bg = 9},
       {.row = 1, .col = 1},
       true,
       true,
       "\x1b[1;1f\x1b[1;37;40mq\x1b[0m"},
      {"no colour",
       "t",
       {.fg = 15, .bg = 2},
       {.row = 4, .col = 4, .newline = true},
       true,
       false,
       "\x1b[4;4ft\x1b[0m\r\n"},
      {"no ansi",
       "t",
       {.fg = 15, .bg = 2},
       {.row = 4, .col = 4, .newline = true},
       false,
       true,
       "t\r\n"},
      {"no ansi, beep",
       "t",
       {.fg = 15, .bg = 2, .beep = true},
       {.row = 4, .col = 4},
       false,
       false,
       "\at"},
      {"negative row held at 1",
       "n",
       {.fg = 7},
       {.row = -3, .col = -3},
       true,
       false,
       "\x1b[1;1fn\x1b[0m"},
  };
  for (const PrintCase& c : cases) {
    FakeDoor f;
    f.door.AnsiFlag = c.ansi ? -1 : 0;
    f.door.ColourFlag = c.colour ? -1 : 0;
    PrintAt(f.door, c.text, c.style, c.place);
    EXPECT_EQ(f.door.out, c.bytes) << c.name;
  }
}

TEST(PrintAtTest, CentresTextsShorterThan81) {
  const struct {
    size_t length;
    int col;
  } cases[] = {{4, 38}, {27, 26}, {79, 1}, {80, 1}, {81, 5}};
  for (const auto& c : cases) {
    FakeDoor f;
    PrintAt(f.door, std::string(c.length, 'c'), {.fg = 7}, {.row = 1, .col = 5, .centre = true});
    std::string cursor = "\x1b[1;" + std::to_string(c.col) + "f";
    EXPECT_EQ(f.door.out.substr(0, cursor.size()), cursor) << c.length;
  }
}

TEST(ClearScreenTest, SendsTheClearOrAFormFeed) {
  const struct {
    bool ansi, colour;
    int bg;
    const char* bytes;
  } cases[] = {{true, true, 0, "\x1b[1;37;40m\x1b[2J\x1b[H"},
               {true, true, 4, "\x1b[1;37;41m\x1b[2J\x1b[H"},
               {true, false, 0, "\x1b[2J\x1b[H"},
               {false, true, 0, "\f"}};
  for (const auto& c : cases) {
    FakeDoor f;
    f.door.AnsiFlag = c.ansi ? -1 : 0;
    f.door.ColourFlag = c.colour ? -1 : 0;
    PrintAt(f.door, "x", {.fg = 7}, {.row = 9, .col = 9});
    f.door.out.clear();
    ClearScreen(f.door, c.bg);
    EXPECT_EQ(f.door.out, c.bytes);
    EXPECT_EQ(f.door.row, 1);
    EXPECT_EQ(f.door.col, 1);
  }
}

TEST(PrintAtTest, ColumnZeroKeepsColumnAndNewlineHoldsRow) {
  FakeDoor f;
  PrintAt(f.door, "abc", {.fg = 7}, {.row = 23, .col = 10});
  EXPECT_EQ(f.door.col, 13);
  PrintAt(f.door, "d", {.fg = 7}, {.newline = true});
  EXPECT_EQ(f.door.row, 23);
  EXPECT_EQ(f.door.col, 1);
  PrintAt(f.door, std::string(100, 'x'), {.fg = 7}, {.row = 5, .col = 1});
  EXPECT_EQ(f.door.col, 80);
}

// What the caller's screen shows of one PrintAt; the byte 0xFF (telnet's IAC) never goes
// out, a blank stands in its place.
TEST(PrintAtTest, ReachesTheScreen) {
  struct Case {
    const char* name;
    const char* text;
    Style style;
    Place place;
    std::vector<test::Cells> cells;
  };
  const Case cases[] = {
      {"in its colours",
       "Hello",
       {.fg = 14, .bg = 1},
       {.row = 3, .col = 7},
       {{3, 7, "Hello", 14, 1}}},
      {"0xFF left out",
       "a\xff"
       "b",
       {.fg = 7},
       {.row = 1, .col = 1},
       {{1, 1, "a b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDoor f;
    ClearScreen(f.door, 0);
    PrintAt(f.door, c.text, c.style, c.place);
    FlushOutput(f.door);
    EXPECT_EQ(f.line.sent.find('\xff'), std::string::npos);
    test::ExpectCells(f.line.screen, c.cells);
  }
}

// A line that takes nothing is given up after the inactivity limit, or after the caller's
// time left when that is shorter, but never at once: the last message still has a second.
TEST(SendStallLimitTest, IsTheInactivityLimitOrTheTimeLeft) {
  struct Case {
    int inactivity_seconds;
    int64_t time_left_ms;
    int64_t limit_ms;
  };
  const Case cases[] = {
      {300, 60 * 60 * 1000, 300'000},                   // plenty of time: the inactivity limit
      {300, 90'000, 90'000},                            // less time than that: the time left
      {2, 60 * 60 * 1000, 2'000},     {300, 0, 1'000},  // time up (or past): a second
      {300, -5'000, 1'000},
  };
  for (const Case& c : cases) {
    FakeDoor f;
    f.door.inactivity_seconds = c.inactivity_seconds;
    f.door.deadline_ms = f.clock.MonotonicMs() + c.time_left_ms;
    EXPECT_EQ(SendStallLimitMs(f.door), c.limit_ms)
        << c.inactivity_seconds << " " << c.time_left_ms;
  }
}

}  // namespace
}  // namespace fm
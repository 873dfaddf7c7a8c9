#include "door/door.h"

#include <gtest/gtest.h>

#include "support/fake_line.h"

namespace fm {
namespace {

using test::FakeDoor;

struct PrintCase {
  const char* name;
  const char* text;
  int fg, bg, blink, beep, row, col, newline, centre, case_change;
  bool ansi, colour;
  const char* bytes;
};

TEST(PrintAtTest, SendsExactBytes) {
  const PrintCase cases[] = {
      {"plain", "text", 15, 2, 0, 0, 5, 10, 1, 0, 0, true, true,
       "\x1b[5;10f\x1b[1;37;42mtext\x1b[0m\r\n"},
      {"dark on grey", "x", 4, 7, 0, 0, 1, 1, 0, 0, 0, true, true,
       "\x1b[1;1f\x1b[0;31;47mx\x1b[0m"},
      {"centred", "abcd", 7, 0, 0, 0, 3, 0, 0, 1, 0, true, true,
       "\x1b[3;38f\x1b[0;37;40mabcd\x1b[0m"},
      {"clamped", "z", 7, 0, 0, 0, 40, 99, 0, 0, 0, true, true, "\x1b[23;80f\x1b[0;37;40mz\x1b[0m"},
      {"upper", "abC", 7, 0, 0, 0, 2, 2, 0, 0, 1, true, true, "\x1b[2;2f\x1b[0;37;40mABC\x1b[0m"},
      {"lower", "AbC", 7, 0, 0, 0, 2, 2, 0, 0, -1, true, true, "\x1b[2;2f\x1b[0;37;40mabc\x1b[0m"},
      {"blink", "b", 4, 0, 1, 0, 1, 1, 0, 0, 0, true, true, "\x1b[1;1f\x1b[5;31;40mb\x1b[0m"},
      {"bright blink", "b", 12, 0, 1, 0, 1, 1, 0, 0, 0, true, true,
       "\x1b[1;1f\x1b[1;31;40m\x1b[5;31;40mb\x1b[0m"},
      {"beep", "!", 7, 0, 0, 1, 1, 1, 0, 0, 0, true, true, "\x1b[1;1f\x1b[0;37;40m\a!\x1b[0m"},
      {"odd colours", "q", 99, 9, 0, 0, 1, 1, 0, 0, 0, true, true,
       "\x1b[1;1f\x1b[1;37;40mq\x1b[0m"},
      {"no colour", "t", 15, 2, 0, 0, 4, 4, 1, 0, 0, true, false, "\x1b[4;4ft\x1b[0m\r\n"},
      {"no ansi", "t", 15, 2, 0, 0, 4, 4, 1, 0, 0, false, true, "t\r\n"},
      {"no ansi, beep", "t", 15, 2, 0, 1, 4, 4, 0, 0, 0, false, false, "\at"},
      {"negative row held at 1", "n", 7, 0, 0, 0, -3, -3, 0, 0, 0, true, false,
       "\x1b[1;1fn\x1b[0m"},
  };
  for (const PrintCase& c : cases) {
    FakeDoor f;
    f.door.AnsiFlag = c.ansi ? -1 : 0;
    f.door.ColourFlag = c.colour ? -1 : 0;
    PrintAt(f.door, c.text, c.fg, c.bg, c.blink, c.beep, c.row, c.col, c.newline, c.centre,
            c.case_change, 0);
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
    PrintAt(f.door, std::string(c.length, 'c'), 7, 0, 0, 0, 1, 5, 0, 1, 0, 0);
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
    PrintAt(f.door, "x", 7, 0, 0, 0, 9, 9, 0, 0, 0, 0);
    f.door.out.clear();
    ClearScreen(f.door, c.bg);
    EXPECT_EQ(f.door.out, c.bytes);
    EXPECT_EQ(f.door.row, 1);
    EXPECT_EQ(f.door.col, 1);
  }
}

TEST(PrintAtTest, ByteFfIsNeverSent) {
  FakeDoor f;
  PrintAt(f.door,
          "a\xff"
          "b",
          7, 0, 0, 0, 1, 1, 0, 0, 0, 0);
  FlushOutput(f.door);
  EXPECT_EQ(f.line.sent.find('\xff'), std::string::npos);
  EXPECT_EQ(f.line.screen.Text(1, 1, 3), "a b");
}

TEST(PrintAtTest, ColumnZeroKeepsColumnAndNewlineHoldsRow) {
  FakeDoor f;
  PrintAt(f.door, "abc", 7, 0, 0, 0, 23, 10, 0, 0, 0, 0);
  EXPECT_EQ(f.door.col, 13);
  PrintAt(f.door, "d", 7, 0, 0, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(f.door.row, 23);
  EXPECT_EQ(f.door.col, 1);
  PrintAt(f.door, std::string(100, 'x'), 7, 0, 0, 0, 5, 1, 0, 0, 0, 0);
  EXPECT_EQ(f.door.col, 80);
}

TEST(PrintAtTest, ReachesTheScreen) {
  FakeDoor f;
  ClearScreen(f.door, 0);
  PrintAt(f.door, "Hello", 14, 1, 0, 0, 3, 7, 0, 0, 0, 0);
  FlushOutput(f.door);
  EXPECT_EQ(f.line.screen.Text(3, 7, 11), "Hello");
  test::Cell c = f.line.screen.At(3, 7);
  EXPECT_EQ(c.fg, 14);
  EXPECT_EQ(c.bg, 1);
}

}  // namespace
}  // namespace fm

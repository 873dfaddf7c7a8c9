// A message held for a moment and then blanked, as the caller's screen shows it.
#include "door/flash_message.h"

#include <gtest/gtest.h>

#include <string>

#include "door/door.h"
#include "support/fake_line.h"

namespace fm {
namespace {

using test::FakeDoor;

TEST(FlashMessageTest, ShownForThePauseThenBlankedAtTheSamePlace) {
  struct Case {
    const char* name;
    const char* text;
    Place place;
    Blanking blanking;
    int shown_col;    // where the text stands during the pause
    int blank_first;  // the blanked columns afterwards
    int blank_last;
    int blank_fg;
  };
  const Case cases[] = {
      {"as long as the text", "Hello", {.row = 22, .col = 5, .newline = true}, {}, 5, 5, 9, 13},
      {"a wider blank, centred on its own width",
       "abcd",
       {.row = 21, .centre = true, .newline = true},
       {.width = 10},
       38,
       35,
       44,
       13},
      {"blanked in another colour", "xyz", {.row = 20, .col = 30}, {.fg = 2}, 30, 30, 32, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDoor f;
    // Something on the row first, so that a blank that is not sent shows.
    PrintAt(f.door, std::string(80, '#'), {.fg = 7}, {.row = c.place.row, .col = 1});
    std::string during;
    f.line.Check([&] { during = f.line.screen.Text(c.place.row, 1, 80); });
    f.line.Silence(100000);
    const int64_t start = f.clock.now_ms;
    FlashMessage(f.door, c.text, {.fg = 13, .bg = 0}, c.place, 2, c.blanking);
    FlushOutput(f.door);
    EXPECT_EQ(f.clock.now_ms - start, 1978);  // two units of 18 ticks
    const std::string text = c.text;
    EXPECT_EQ(during.substr(static_cast<size_t>(c.shown_col - 1), text.size()), text);
    const std::string after = f.line.screen.Text(c.place.row, 1, 80);
    for (int col = 1; col <= 80; ++col) {
      const bool blanked = col >= c.blank_first && col <= c.blank_last;
      EXPECT_EQ(after[static_cast<size_t>(col - 1)], blanked ? ' ' : '#') << "column " << col;
    }
    EXPECT_EQ(f.line.screen.At(c.place.row, c.blank_first).fg, c.blank_fg);
  }
}

}  // namespace
}  // namespace fm

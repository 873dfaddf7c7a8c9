#include "screens/art.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "screens/screens.h"
#include "support/fake_line.h"

namespace fm {
namespace {

TEST(ArtHelpersTest, BuildPiecesAsSent) {
  EXPECT_EQ(Rep(glyph::kH, 3), "\xc4\xc4\xc4");
  EXPECT_EQ(Sp(2), "  ");
  EXPECT_EQ(Glyphs("╙─╨─┘"), "\xd3\xc4\xd0\xc4\xd9");
  EXPECT_EQ(Glyphs("◄10►"),
            "\x11"
            "10\x10");
  EXPECT_EQ(Cat(Sgr("33"), "ab", glyph::kFull, Sp(1)), "\x1b[33mab\xdb ");
  EXPECT_EQ(CentreIn("abc", 8), "  abc   ");
  EXPECT_EQ(CentreIn("abcdef", 4), "abcd");
}

TEST(ArtHelpersTest, RefuseWhatWouldDrawWrongly) {
  EXPECT_THROW(Glyphs("€"), std::invalid_argument);
}

// The art rows in a short notation for the tables below: ESC[...] sequences, glyphs (×n for
// copies), sp and sp×n, and texts in double quotes, separated by blanks.
std::string FromNotation(std::string_view s) {
  std::string out;
  size_t i = 0;
  auto repeat = [&](const std::string& unit) {
    static const std::string kTimes = "×";
    if (s.compare(i, kTimes.size(), kTimes) != 0) return unit;
    i += kTimes.size();
    size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    int n = std::stoi(std::string(s.substr(digits, i - digits)));
    std::string r;
    for (int k = 0; k < n; ++k) r += unit;
    return r;
  };
  while (i < s.size()) {
    if (s[i] == ' ') {
      ++i;
    } else if (s.compare(i, 4, "ESC[") == 0) {
      size_t end = s.find_first_of("ABCDEFGHJKSTfmn", i + 4);
      out += "\x1b" + std::string(s.substr(i + 3, end + 1 - (i + 3)));
      i = end + 1;
    } else if (s[i] == '"') {
      size_t end = s.find('"', i + 1);
      out += s.substr(i + 1, end - i - 1);
      i = end + 1;
    } else if (s.compare(i, 2, "sp") == 0) {
      i += 2;
      out += repeat(" ");
    } else {
      size_t start = i;
      do ++i;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80);
      out += repeat(Glyphs(s.substr(start, i - start)));
    }
  }
  return out;
}

// The texts the door sent for each row, without ANSI colour of its own: one PrintAt is
// ESC[row;colf, the text, ESC[0m and a line break.
struct Sent {
  int row, col;
  std::string text;
};
std::vector<Sent> SentRows(void (*draw)(Door&)) {
  test::FakeDoor f;
  f.door.ColourFlag = 0;
  draw(f.door);
  const std::string& out = f.door.out;
  const std::string kEnd = "\x1b[0m\r\n";
  // Only a cursor placement has the form ESC[digits;digitsf; the rows' own sequences end in
  // C, D or m.
  static const std::regex kPlace("\x1b\\[(\\d+);(\\d+)f");
  std::vector<Sent> rows;
  std::vector<std::smatch> places;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), kPlace); it != std::sregex_iterator();
       ++it)
    places.push_back(*it);
  for (size_t k = 0; k < places.size(); ++k) {
    size_t from = static_cast<size_t>(places[k].position(0) + places[k].length(0));
    size_t to = k + 1 < places.size() ? static_cast<size_t>(places[k + 1].position(0)) : out.size();
    std::string text = out.substr(from, to - from);
    EXPECT_TRUE(text.ends_with(kEnd)) << text;
    text.resize(text.size() - kEnd.size());
    rows.push_back({std::stoi(places[k][1]), std::stoi(places[k][2]), text});
  }
  return rows;
}

struct RowBytes {
  const char* screen;
  void (*draw)(Door&);
  int row;
  int col;  // as sent: the current column is sent when the row passes 0
  const char* pieces;
};

TEST(ArtBytesTest, RowsAreSentPieceForPiece) {
  const RowBytes cases[] = {
      {"menu", DrawMainMenu, 9, 1,
       "ESC[13C ESC[0;1;34m ├ ─×7 ESC[37;47m █ sp×2 ESC[30;40m █ ESC[47m sp×3 ESC[0;31;47m "
       "\"[\" ESC[1;36m \"P\" ESC[0;31;47m \"]\" ESC[1;33m \"lay Fieldmark\" sp×11 ESC[37m █ sp "
       "ESC[0;47m █ ESC[34;40m ─×3 ESC[1m ─×4 ┤"},
      {"menu", DrawMainMenu, 17, 1,
       "ESC[13C ESC[0;1;34m ├ ─×7 ESC[37;47m █ sp×2 ESC[30;40m █ ESC[47m sp×3 ESC[0;30;47m "
       "\"Make your selection: \" ESC[31m \"[ ]\" sp×3 ESC[1;37m █ sp ESC[0;47m █ ESC[34;40m ─×3 "
       "ESC[1m ─×4 ┤"},
      {"board", DrawGameBoard, 9, 1,
       "ESC[0;1;33m ─┐ sp×2 ESC[42m sp ESC[0;35;42m \"O\" ESC[32;40m █ ESC[1;37;42m ║ sp×16 "
       "ESC[0;32m █ ESC[31;42m \"(B)\" sp×27 ESC[32;40m █×15 ESC[42m sp ESC[1;37m ║ ESC[0;32m █ "
       "ESC[35;42m \"W\" sp ESC[2C ESC[1;33;40m ┌─"},
      {"board", DrawGameBoard, 19, 41,
       "ESC[0;32m █×3 ESC[1;37;42m \"40\" sp ESC[D ► ESC[0;32m ██ ESC[42m sp×2 ESC[1;37m \"30\" "
       "sp ESC[D ► ESC[0;32m ██ ESC[42m sp×2 ESC[1;37m \"20\" sp ESC[D ► ESC[0;32m █ ESC[42m "
       "sp×3 ESC[1;37m \"10\" sp ESC[D ► ESC[0;32m █×3 ESC[42m sp ESC[1;37m ║ ESC[0;32m ██ "
       "ESC[42m sp"},
      {"board", DrawGameBoard, 21, 1,
       "ESC[13C ESC[0m \"[M]ain Menu\" ESC[7C \"[Q]uit to BBS\" ESC[7C \"[R]efresh Screen\""},
      {"title", DrawTitleScreen, 17, 1,
       "ESC[2C ESC[0;1;36m \"of sports trivia.\" ESC[6C ESC[30m ▀▄ sp×3 ▀▄ ESC[7C █ ESC[7C ▄▀ "
       "sp×3 ▄ ESC[0m ▀ ESC[12C ESC[1;36m \"2.4\""},
      {"new player", DrawNewPlayerPanel, 15, 1,
       "ESC[11C ESC[0;1;47m │ sp×15 ESC[0;31;47m \"[\" sp×25 \"]\" sp×15 ESC[30m │ ESC[1;40m █"},
      {"new player", DrawNewPlayerPanel, 9, 1,
       "ESC[11C ESC[0;1;47m │ ESC[33m sp×5 \"The program has detected that you are a new "
       "player.\" sp ESC[0;30;47m │ ESC[1;40m █"},
      {"goodbye", DrawGoodbyePanel, 17, 19, "▀×46"},
      {"new owner", DrawNewOwnerPanel, 7, 1,
       "ESC[13C ESC[0;1m █ ESC[0;47m █ ESC[40m █ ESC[47m sp ESC[30m ╨ sp×2 ╙──┘ sp ╨──┘ sp "
       "╙─╨─┘ sp×3 ╙ ─×5 ┘ sp ╙─╨─┘ sp ╨ sp×2 ┴ sp ╨──┘ sp ╨ ESC[37;40m █ ESC[30;47m ┴ sp×3 "
       "ESC[1;40m █"},
      {"owner list", DrawOwnerListFrame, 1, 1,
       "ESC[1C ESC[0;30;47m ┌ ─×21 ┤ sp ESC[31m \"T h e   O w n e r ' s   L i s t\" sp ESC[30m "
       "├ ─×20 ESC[1;37m ┐"},
      {"owner list", DrawOwnerListFrame, 7, 1,
       "ESC[0;1;33m \"Name\" ESC[22C \"  Acquired   Days Per% Score   Team\""},
  };
  for (const RowBytes& c : cases) {
    std::vector<Sent> rows = SentRows(c.draw);
    bool found = false;
    for (const Sent& r : rows) {
      if (r.row != c.row || r.col != c.col) continue;
      found = true;
      EXPECT_EQ(r.text, FromNotation(c.pieces)) << c.screen << " row " << c.row;
    }
    EXPECT_TRUE(found) << c.screen << " row " << c.row << " col " << c.col;
  }
}

}  // namespace
}  // namespace fm

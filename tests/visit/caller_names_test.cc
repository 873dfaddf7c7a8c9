// The caller's name through the real door: a hostile name from the drop file reaches neither
// PLAYERS.DAT, nor the bulletins, nor another caller's screen, nor the log as it came; and one
// caller's name is played on one node at a time, while different names never stand in each
// other's way.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "game/records.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

using test::Board;
using test::CallerVisit;

// A DOOR32.SYS name as an attacker types it at the BBS: a screen wipe, a window title set by
// OSC with its bell, a colour, telnet's 0xFF, a BBS colour code (Ctrl-A), DEL and a carriage
// return in the middle of the line.
const std::string kHostileName = "Ev \x1b[2J \x1b]0;PWN\x07 il \x1b[31m \xff\x01\x7f\r BAD";
const std::string kCleanName = "Ev [2J ]0;PWN il [31m  BAD";
const std::string kShownName = kCleanName.substr(0, 24);  // the lists' Name column

constexpr const char* kAlreadyPlaying = "You are already playing Fieldmark on another node.";

// "" when every line of the log is one plain line: a time stamp and node, then printable
// ASCII only.
std::string LogFault(const std::string& log) {
  static const std::regex line_start("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d node \\d+: ");
  std::istringstream lines(log);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (!std::regex_search(line, line_start)) return "line " + std::to_string(n) + ": " + line;
    for (char c : line)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
        return "line " + std::to_string(n) + " holds byte " +
               std::to_string(static_cast<unsigned char>(c));
  }
  if (!log.empty() && log.back() != '\n') return "the last line has no end";
  return "";
}

TEST(CallerNamesTest, AHostileNameReachesNoFileNoLogAndNoOtherCaller) {
  Board board;
  board.dir.Write("PLAYERS.DAT",
                  FormatPlayerRecord(test::Consistent("Steady Player", 4, 0, "Steadies")));

  // The hostile caller joins, answers one question right and quits on the board: a record and
  // both bulletins are written.
  test::Script hostile{kHostileName, true, "Hostiles", "", {true}, 1};
  test::Result played = test::PlayScript(board, 1, hostile);
  ASSERT_EQ(played.failure, "");
  ASSERT_EQ(played.right, 1);

  const std::string players = board.dir.Read("PLAYERS.DAT");
  EXPECT_EQ(test::PlayersFileFault(players), "");
  ASSERT_EQ(players.size(), 2 * kPlayerRecordLength);
  EXPECT_EQ(ParsePlayerRecord(players.substr(kPlayerRecordLength)).Name, FitField(kCleanName, 30));
  const std::string ansi = board.dir.Read("HIGH15.ANS");
  const std::string ascii = board.dir.Read("HIGH15.ASC");
  EXPECT_EQ(test::BulletinFault(ansi, true), "");
  EXPECT_EQ(test::BulletinFault(ascii, false), "");
  EXPECT_NE(ansi.find(" 2. " + kShownName), std::string::npos) << ansi;
  EXPECT_NE(ascii.find(" 2. " + kShownName), std::string::npos) << ascii;

  // Another caller looks at the high scores: the heading stands, the name is plain text in
  // the list's colour, and no sequence of the name reached that caller's terminal.
  CallerVisit other(board, 2, "Steady Player");
  ASSERT_TRUE(other.Start() && other.Expect("M a i n  M e n u") && other.MenuKey("h") &&
              other.Expect("Press (ENTER) to Continue"))
      << other.failure;
  const test::Screen& screen = other.s->screen;
  EXPECT_EQ(screen.Text(1, 29, 49), "H i g h   S c o r e s") << screen.Dump();
  EXPECT_EQ(screen.Text(4, 3, 15), "Steady Player");
  EXPECT_EQ(screen.Text(5, 3, 26), kShownName) << screen.Dump();
  for (int col = 3; col <= 77; ++col) EXPECT_EQ(screen.At(5, col).fg, 13) << "column " << col;
  EXPECT_EQ(test::ScreenBytesFault(other.s->output), "");
  other.s->Send("\r");
  ASSERT_TRUE(other.QuitFromMenu()) << other.failure;

  const std::string log = board.dir.Read("fieldmark.log");
  EXPECT_EQ(LogFault(log), "") << log;
  EXPECT_NE(log.find("session for " + kCleanName + " on "), std::string::npos) << log;
}

// The second door for a name that is playing turns its caller away before any file of the
// game is read or written; the first door plays on, and the name is free once it has left.
TEST(CallerNamesTest, OneNameIsPlayedOnOneNodeAtATime) {
  struct Case {
    const char* first;
    const char* second;  // the same name as the BBS of another node gives it
    bool returning;
  };
  const Case cases[] = {
      {"Joe Caller", "  joe CALLER ", true},
      {"New Comer", "NEW COMER", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Board board;
    board.dir.Write("PLAYERS.DAT",
                    FormatPlayerRecord(test::Consistent("Joe Caller", 6, 2, "Callers")));
    CallerVisit first(board, 1, c.first);
    ASSERT_TRUE(first.Start() &&
                first.Expect(c.returning ? "M a i n  M e n u" : "N e w   P l a y e r"))
        << first.failure;
    const auto before = board.DataFiles();

    CallerVisit second(board, 2, c.second);
    ASSERT_TRUE(second.s->WaitForBytes("\x1b[6n", test::kVisitWaitMs));
    second.s->Send("\x1b[24;80R");
    ASSERT_TRUE(second.Expect(kAlreadyPlaying)) << second.failure;
    EXPECT_EQ(second.s->screen.Text(12, 15, 64), kAlreadyPlaying);  // centred
    ASSERT_TRUE(second.Expect("Thank you for using Fieldmark")) << second.failure;
    EXPECT_EQ(second.s->WaitExit(test::kVisitWaitMs), 0);
    EXPECT_FALSE(second.s->ScreenHas("Test your knowledge"));
    EXPECT_EQ(board.DataFiles(), before) << "the refused door touched a file";
    const std::string log = board.dir.Read("fieldmark.log");
    EXPECT_NE(log.find("node 2: " + Trim(c.second) + " is already playing on another node"),
              std::string::npos)
        << log;

    // The first door is undisturbed; once it has gone, the name plays again.
    if (c.returning) {
      ASSERT_TRUE(first.QuitFromMenu()) << first.failure;
    } else {
      ASSERT_TRUE(first.GiveTeam("Comers") && first.QuitFromMenu()) << first.failure;
    }
    CallerVisit again(board, 2, c.second);
    ASSERT_TRUE(again.Start() &&
                again.Expect(c.returning ? "M a i n  M e n u" : "N e w   P l a y e r"))
        << again.failure;
    again.s->Hangup();
    EXPECT_EQ(again.s->WaitExit(test::kVisitWaitMs), 3);
  }
}

TEST(CallerNamesTest, DifferentNamesPlayAtOnce) {
  Board board;
  const char* const names[] = {"Joe", "Joe Caller", "Joe Callers", "Eve"};
  std::vector<std::unique_ptr<CallerVisit>> doors;
  for (int node = 1; node <= 4; ++node) {
    doors.push_back(std::make_unique<CallerVisit>(board, node, names[node - 1]));
    ASSERT_TRUE(doors.back()->Start() && doors.back()->Expect("N e w   P l a y e r"))
        << names[node - 1] << ": " << doors.back()->failure;
  }
  // All four hold their names at once; each plays a question and leaves.
  for (auto& door : doors) {
    bool correct = false;
    ASSERT_TRUE(door->GiveTeam("Teams") && door->MenuKey("p") && door->Answer(1, true, &correct))
        << door->failure;
  }
  for (auto& door : doors) {
    ASSERT_TRUE(door->Expect("Question: 2 of ")) << door->failure;
    door->s->Send("q\r");
    ASSERT_TRUE(door->LeaveFromGoodbye()) << door->failure;
  }
  const std::string players = board.dir.Read("PLAYERS.DAT");
  EXPECT_EQ(test::PlayersFileFault(players), "");
  ASSERT_EQ(players.size(), 4 * kPlayerRecordLength);
  for (const char* name : names) {
    int records = 0;
    for (size_t at = 0; at < players.size(); at += kPlayerRecordLength)
      records += Trim(ParsePlayerRecord(players.substr(at, kPlayerRecordLength)).Name) == name;
    EXPECT_EQ(records, 1) << name;
  }
  EXPECT_EQ(board.dir.Read("fieldmark.log").find("already playing"), std::string::npos);
}

}  // namespace
}  // namespace fm

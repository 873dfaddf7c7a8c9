// The caller leaves at every kind of wait: the ANSI probe, the title screen, the team name,
// the menu key, an answer, the page prompts of the high scores and the Owner list, a pause
// while the sysop's settings show, the goodbye panel before the bulletins. On a
// pseudo-terminal (the line closes: SIGHUP and EIO) and on pipes (EOF), the door must end
// within 2 seconds as a lost carrier, use next to no CPU on the way out, and write nothing
// after the hang-up. (A pause before a file step lets that step happen: pause_hangup_test.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "base/text.h"
#include "game/records.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

using test::Board;
using test::CallerVisit;

// CPU the door may use from the hang-up to its end; a door that spins uses it all in a moment.
constexpr int64_t kCpuAfterHangupUs = 150'000;

// User and system CPU of a running process so far, from /proc.
int64_t CpuUsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  int64_t utime = 0, stime = 0;
  for (int n = 3; fields >> field; ++n) {  // fields counted from 1; the state is the third
    if (n == 14) utime = std::stoll(field);
    if (n == 15) stime = std::stoll(field);
  }
  return (utime + stime) * 1'000'000 / sysconf(_SC_CLK_TCK);
}

struct Case {
  const char* wait;
  bool new_caller;
  int pause_percent;  // 100 where the wait is a pause or the probe, to hang up inside it
  std::function<bool(CallerVisit&)> reach;  // brings the visit to the wait
};

bool ToMenu(CallerVisit& c, bool new_caller) {
  return c.Start() && (new_caller ? c.GiveTeam("Leavers") : c.Expect("M a i n  M e n u"));
}

// Reads what the door sends for ms; true.
bool Linger(CallerVisit& c, int ms) {
  c.s->WaitFor([] { return false; }, ms);
  return true;
}

// Keys, then text on the screen.
bool KeysThen(CallerVisit& c, std::string_view keys, std::string_view text) {
  c.s->Send(keys);
  return c.Expect(text);
}

const Case kCases[] = {
    {"the ANSI probe", false, 100,
     [](CallerVisit& c) { return c.s->WaitForBytes("\x1b[6n", test::kVisitWaitMs); }},
    {"the title screen", false, 5,
     [](CallerVisit& c) {
       return c.s->WaitForBytes("\x1b[6n", test::kVisitWaitMs) &&
              KeysThen(c, "\x1b[24;80R", "Press (ENTER) to Continue");
     }},
    {"the team name", true, 5,
     [](CallerVisit& c) { return c.Start() && c.Expect("N e w   P l a y e r"); }},
    {"the menu key", false, 5,
     [](CallerVisit& c) {
       // A key the menu does not offer shows that it reads keys.
       return ToMenu(c, false) && c.MenuKey("x") && Linger(c, 50);
     }},
    {"an answer", true, 5,
     [](CallerVisit& c) {
       return ToMenu(c, true) && c.MenuKey("p") && c.Expect("Question: 1 of ");
     }},
    {"the high scores' page prompt", false, 5,
     [](CallerVisit& c) {
       return ToMenu(c, false) && c.MenuKey("h") && c.Expect("or (E) to Exit");
     }},
    {"the Owner list's page prompt", false, 5,
     [](CallerVisit& c) {
       return ToMenu(c, false) && c.MenuKey("l") && c.Expect("or (E) to Exit");
     }},
    {"the pause of the sysop's settings", false, 100,
     [](CallerVisit& c) {
       return ToMenu(c, false) && c.MenuKey("s") && c.Expect("You can play") && Linger(c, 300);
     }},
    {"the goodbye panel", false, 5,
     [](CallerVisit& c) {
       return ToMenu(c, false) && c.MenuKey("q") && c.Expect("Thank you for playing!");
     }},
};

class HangupTest : public ::testing::TestWithParam<bool> {
 protected:
  HangupTest() {
    // Enough players and tenures for a second page of each list; one question a play.
    std::string players;
    for (int i = 1; i <= 25; ++i)
      players += FormatPlayerRecord(
          test::Consistent("Player " + std::to_string(i), 3 * i, i % 4, "Stayers"));
    board.dir.Write("PLAYERS.DAT", players);
    std::string owners;
    for (int i = 1; i <= 16; ++i)
      owners += FormatOwnerRecord({"Owner " + std::to_string(i), "41000", "41000", "100",
                                   std::to_string(i), "01-01-2020", "Owners"});
    board.dir.Write("OWNRLIST.DAT", owners);
    board.WriteSetup("", "3", "1");
  }
  Board board;
};

TEST_P(HangupTest, TheDoorEndsAtOnceAndWritesNothingAfter) {
  const bool pipes = GetParam();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.wait) + (pipes ? " on pipes" : " in a pty"));
    CallerVisit v(board, 1, c.new_caller ? "New Leaver" : "Player 1", {c.pause_percent, pipes});
    ASSERT_TRUE(c.reach(v)) << v.failure;
    std::map<std::string, std::string> at_hangup = board.DataFiles();
    int64_t cpu_at_hangup = CpuUsOf(v.s->pid());
    v.s->Hangup();
    EXPECT_EQ(v.s->WaitExit(2000), 3);  // carrier lost
    EXPECT_LT(v.s->exit_wait_ms(), 2000);
    EXPECT_LT(v.s->cpu_us() - cpu_at_hangup, kCpuAfterHangupUs);
    EXPECT_EQ(board.DataFiles(), at_hangup);
    EXPECT_EQ(board.dir.Read("fieldmark.log").find("DoorFrame: ERROR # "), std::string::npos);
  }
  // The visits ended without a save or a bulletin: the files are as the test wrote them.
  EXPECT_FALSE(board.dir.Exists("HIGH15.ANS"));
  EXPECT_EQ(board.dir.Read("PLAYERS.DAT").size(), 25 * kPlayerRecordLength);
}

INSTANTIATE_TEST_SUITE_P(Lines, HangupTest, ::testing::Values(false, true),
                         [](const auto& line) { return line.param ? "Pipes" : "Pty"; });

}  // namespace
}  // namespace fm

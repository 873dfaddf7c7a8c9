// A caller who types at random: every byte value, long runs of one key, escape sequences
// whole and cut short, menu and answer keys, text at the team-name prompt. Visit after visit
// (a new one whenever the door lets the caller go) until the run's keystrokes are used, on a
// pseudo-terminal and on pipes. The door must never crash, stop taking keys, or end otherwise
// than through its quit path; the files must stay whole; and no control byte may reach a file
// or, through the lists, another caller's screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <iostream>
#include <numeric>
#include <random>
#include <regex>
#include <string>

#include "base/text.h"
#include "game/records.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

using test::Board;
using test::CallerVisit;

constexpr size_t kKeysPerRun = 6000;
constexpr uint32_t kMostKeysPerVisit = 1500;  // then the caller hangs up
constexpr int kTakeKeysMs = 3000;             // a door that takes no key for this long has stopped

// The escape sequences terminals send, and some cut short or made up.
const char* const kSequences[] = {
    "\x1b[A",
    "\x1b[B",
    "\x1b[C",
    "\x1b[D",
    "\x1b[H",
    "\x1b[F",
    "\x1b[2~",
    "\x1b[3~",
    "\x1b[5~",
    "\x1b[6~",
    "\x1bOP",
    "\x1bOQ",
    "\x1b[15~",
    "\x1b[24~",
    "\x1b[[A",
    "\x1b[[E",
    "\x1b[24;80R",
    "\x1b[1;5C",
    "\x1b[?25h",
    "\x1b[999999999999;1H",
    "\x1b[",
    "\x1b[12;",
    "\x1bO",
    "\x1b",
    "\x1bx",
    "\x1b\x1b\x1b",
    "\x1b[\x01\x02",
    ("\x9b"
     "31m"),  // split so that the digits are not read into the hex escape
};

// A chunk of what the random caller types.
std::string Keys(std::mt19937& rnd) {
  auto any = [&] { return static_cast<char>(rnd() % 256); };
  std::string out;
  switch (rnd() % 10) {
    case 0:
    case 1:
    case 2:  // any bytes
      for (auto n = 1 + rnd() % 32; n > 0; --n) out += any();
      break;
    case 3: {  // a long run of one key
      const char pick[] = {any(), 'a', '\r', '\x1b', '\x7f', '\b', ' ', '\xff', '\0'};
      out.assign(50 + rnd() % 550, pick[rnd() % sizeof pick]);
      break;
    }
    case 4:
    case 5:  // escape sequences
      for (auto n = 1 + rnd() % 4; n > 0; --n)
        out += kSequences[rnd() % (sizeof kSequences / sizeof kSequences[0])];
      break;
    case 6:
    case 7: {  // the keys of the menus, the board, the pages, Enter
      const std::string keys = "PpIiHhLlSsAaBbCcDdMmRrEe\r\r\r\n  Qq";
      for (auto n = 1 + rnd() % 6; n > 0; --n) out += keys[rnd() % keys.size()];
      break;
    }
    case 8: {  // a team name with anything in it
      for (auto n = 1 + rnd() % 40; n > 0; --n)
        out += rnd() % 3 ? static_cast<char>(' ' + rnd() % 95) : any();
      out += '\r';
      break;
    }
    default: {  // every byte value once, in some order
      std::string all(256, '\0');
      std::iota(all.begin(), all.end(), '\0');
      std::shuffle(all.begin(), all.end(), rnd);
      out = all;
    }
  }
  return out;
}

class RandomCallerTest : public ::testing::Test {
 protected:
  RandomCallerTest() {
    signal(SIGPIPE, SIG_IGN);  // a door that quit closes its pipe under the typing
    std::string players;
    for (int i = 1; i <= 20; ++i)
      players += FormatPlayerRecord(
          test::Consistent("Steady Player " + std::to_string(i), 4 * i, i % 5, "Steadies"));
    board.dir.Write("PLAYERS.DAT", players);
    board.dir.Write("OWNRLIST.DAT", FormatOwnerRecord({"Former Owner", "41000", "41000", "100", "9",
                                                       "03-01-2024", "Formers"}));
    board.WriteSetup("", "99", "3");
  }

  // Every file whole, and nothing in them a terminal would act on.
  void ExpectCleanFiles() {
    EXPECT_EQ(test::PlayersFileFault(board.dir.Read("PLAYERS.DAT")), "");
    EXPECT_EQ(test::OwnersFileFault(board.dir.Read("OWNRLIST.DAT")), "");
    if (board.dir.Exists("HIGH15.ANS")) {
      EXPECT_EQ(test::BulletinFault(board.dir.Read("HIGH15.ANS"), true), "");
      EXPECT_EQ(test::BulletinFault(board.dir.Read("HIGH15.ASC"), false), "");
    }
  }

  // One run: visits of random callers until keys are used up. Returns the visits made.
  int Run(uint32_t seed, bool pipes) {
    std::mt19937 rnd(seed);
    size_t typed = 0;
    int visits = 0;
    while (typed < kKeysPerRun && !HasFailure()) {
      ++visits;
      std::string caller =
          rnd() % 3 ? "Random Caller " + std::to_string(seed) + "-" + std::to_string(visits)
                    : "Steady Player 3";
      CallerVisit v(board, 1, caller, {5, pipes});
      EXPECT_TRUE(v.s->WaitForBytes("\x1b[6n", test::kVisitWaitMs));
      v.s->Send("\x1b[24;80R");
      bool ended = false;
      const size_t visit_end = typed + 100 + rnd() % kMostKeysPerVisit;
      while (typed < std::min(kKeysPerRun, visit_end) && !ended) {
        std::string keys = Keys(rnd);
        typed += keys.size();
        if (!v.s->SendWithin(keys, kTakeKeysMs)) {
          // The door may have ended through its quit path meanwhile; anything else is a fault.
          ended = true;
          break;
        }
        v.s->WaitFor([] { return false; }, 2);
      }
      if (!ended) v.s->Hangup();
      int status = v.s->WaitExit(2000);
      EXPECT_TRUE(status == 0 || (!ended && status == 3))
          << "status " << status << " after " << typed << " keys; " << caller << "\n"
          << v.s->screen.Dump();
      EXPECT_EQ(board.dir.Read("fieldmark.log").find("DoorFrame: ERROR # "), std::string::npos);
      ExpectCleanFiles();
    }
    return visits;
  }

  // A new caller whose team name is typed with every kind of byte in it, who then scores:
  // the stored team holds none of the control bytes.
  void NameTeamWithAnything(uint32_t seed) {
    std::mt19937 rnd(seed);
    std::string team = "Kick";
    for (int i = 0; i < 40; ++i)
      team += i % 5 == 0 ? Keys(rnd).substr(0, 6) : std::string(1, static_cast<char>(rnd() % 256));
    // Neither the end of the line nor an erase, so that "Kick" stays at the front.
    for (char drop : {'\r', '\n', '\b', '\x7f'})
      team.erase(std::remove(team.begin(), team.end(), drop), team.end());
    CallerVisit v(board, 3, "Named Anything " + std::to_string(seed));
    bool correct = false;
    ASSERT_TRUE(v.Start() && v.Expect("N e w   P l a y e r")) << v.failure;
    v.s->Send(team + "\r");
    ASSERT_TRUE(v.Expect("M a i n  M e n u") && v.MenuKey("p") && v.Answer(1, true, &correct) &&
                v.AfterAnswer(2) == CallerVisit::Next::kQuestion)
        << v.failure;
    v.s->Send("q\r");
    ASSERT_TRUE(v.LeaveFromGoodbye()) << v.failure;
    std::string players = board.dir.Read("PLAYERS.DAT");
    PlayerRecord stored = ParsePlayerRecord(players.substr(players.size() - kPlayerRecordLength));
    EXPECT_EQ(Trim(stored.Name), "Named Anything " + std::to_string(seed));
    EXPECT_EQ(stored.Team.substr(0, 4), "Kick");
    EXPECT_EQ(test::ControlByteFault(stored.Team), "");
  }

  // A plain caller looks at both lists afterwards: what reaches that screen carries no
  // control byte of anybody else's.
  void ExpectCleanLists() {
    CallerVisit v(board, 2, "Steady Player 1");
    ASSERT_TRUE(v.Start() && v.Expect("M a i n  M e n u") && v.Listing("h") && v.Listing("l") &&
                v.QuitFromMenu())
        << v.failure;
    EXPECT_EQ(test::ScreenBytesFault(v.s->output), "");
  }

  Board board;
};

TEST_F(RandomCallerTest, TypingAnythingNeverBreaksTheDoorOrItsFiles) {
  const uint32_t seed = test::TestSeed(777);
  SCOPED_TRACE("FIELDMARK_TEST_SEED=" + std::to_string(seed));
  int visits = 0;
  for (uint32_t run = 0; run < 4; ++run) {
    SCOPED_TRACE("run " + std::to_string(run) + (run % 2 ? " on pipes" : " in a pty"));
    visits += Run(seed + run, run % 2 == 1);
    NameTeamWithAnything(seed + run);
  }
  ExpectCleanFiles();
  ExpectCleanLists();
  std::cout << "[ figures  ] "
            << "at least " << 4 * kKeysPerRun << " random keys in " << visits
            << " visits, and 4 teams named with anything\n";
}

}  // namespace
}  // namespace fm

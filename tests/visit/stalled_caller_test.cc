// A caller who stops reading and keeps asking for screens: on a TCP socket whose client keeps
// its receive window small (the door's send buffer held at the kernel's first size, as it
// would otherwise grow to megabytes on loopback and take long to fill), on a pseudo-terminal and on
// a pipe whose reader stops. The real door's output fills the line until it takes nothing more; the
// door must then not sleep in a write for ever (neither the time limit nor the inactivity limit can
// fire inside one) but end the visit as a lost carrier once the line has taken nothing for the
// inactivity limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "door/door.h"
#include "game/records.h"
#include "support/child_session.h"
#include "support/door_line_kind.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

using test::ChildSession;
using test::Launch;

constexpr int kInactivitySeconds = 2;

struct StalledLine {
  test::DoorLineKind line;
  int asking_ms;  // long enough for the screens asked for to fill the line many times over
};

const StalledLine kLines[] = {
    {{"tcp client with a small window", 2,
      [](const Launch& l) { return ChildSession::OnTcp(l, test::kDoorSocketFd, 4096, 16384); }},
     4000},
    {{"pty", 0, [](const Launch& l) { return ChildSession::InPty(l); }}, 4000},
    {{"pipe", 0,
      [](const Launch& l) {
        auto s = ChildSession::OnPipes(l);
        fcntl(s->caller_fd(), F_SETPIPE_SZ, 4096);  // one page: the reader's side is small
        return s;
      }},
     4000},
};

// Types key if the line takes it at once; the caller never waits for the door.
void TypeIfTaken(const ChildSession& s, char key) {
  pollfd p{s.typing_fd(), POLLOUT, 0};
  if (poll(&p, 1, 0) == 1 && (p.revents & POLLOUT)) {
    ssize_t ignored = write(s.typing_fd(), &key, 1);
    (void)ignored;
  }
}

void PrintTo(const StalledLine& l, std::ostream* os) {
  *os << l.line.name;
}

class StalledCallerTest : public ::testing::TestWithParam<StalledLine> {};

TEST_P(StalledCallerTest, ALineThatTakesNothingEndsTheVisitAsALostCarrier) {
  std::signal(SIGPIPE, SIG_IGN);  // the door may be gone while keys are still typed
  const StalledLine& line = GetParam();
  {
    test::Board board;
    std::string players;
    for (int i = 1; i <= 40; ++i)
      players += FormatPlayerRecord(
          test::Consistent("Player " + std::to_string(i), 3 * i, 1, "Team " + std::to_string(i)));
    players += FormatPlayerRecord(test::Consistent("Sam Stall", 5, 1, "Stallers"));
    board.dir.Write("PLAYERS.DAT", players);
    board.dir.Write("DOOR32.SYS", test::Door32For(line.line.comm_type, "Sam Stall", "sam"));
    board.dir.Write("door.cfg", "dropfile = DOOR32.SYS\ninactivity_seconds = " +
                                    std::to_string(kInactivitySeconds) + "\n");
    auto s =
        line.line.start({FIELDMARK_BINARY, {"door.cfg", "--pause-percent", "5"}, board.dir.path()});
    ASSERT_TRUE(s->WaitForBytes("\x1b[6n", test::kVisitWaitMs));
    s->Send("\x1b[24;80R");
    ASSERT_TRUE(s->WaitForText("Press (ENTER)", test::kVisitWaitMs)) << s->screen.Dump();
    s->Send("\r");
    ASSERT_TRUE(s->WaitForText("M a i n  M e n u", test::kVisitWaitMs)) << s->screen.Dump();

    // From here on nothing is read: the high scores, page after page, and the menu again.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(line.asking_ms);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
      TypeIfTaken(*s, i % 2 == 0 ? 'H' : '\r');
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Keys came until now, so an inactivity limit of its own would end it only from here,
    // and as a keyboard time-out (5).
    EXPECT_EQ(s->WaitExit((kInactivitySeconds + 4) * 1000), kExitCarrierLost)
        << "-1: still asleep in a write; 5: the line never filled";
    const std::string log = board.dir.Read("fieldmark.log");
    EXPECT_NE(log.find("carrier lost"), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, StalledCallerTest, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<StalledLine>& p) {
                           return test::TestNameOf(p.param.line.name);
                         });

}  // namespace
}  // namespace fm

// A caller who floods the line while the door pauses (here the pause while the sysop's
// settings show, at its full length): what is typed beyond a few hundred keys is read and
// dropped, so the real door's memory stays where it was, whatever the caller sends, and the
// door still answers a key afterwards. On plain pipes and on a pseudo-terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/records.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

using test::Board;
using test::CallerVisit;

// More than this growth means the type-ahead is kept; what is dropped costs nothing.
constexpr int64_t kMaxGrowthKb = 8 * 1024;

// A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
int64_t StatusKb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
  return -1;
}

struct Flood {
  const char* line;
  bool pipes;
  size_t megabytes;  // a pseudo-terminal takes bytes more slowly than a pipe
};

void PrintTo(const Flood& f, std::ostream* os) {
  *os << f.line << ", " << f.megabytes << " MB";
}

class FloodTest : public ::testing::TestWithParam<Flood> {};

TEST_P(FloodTest, KeysTypedDuringAPauseBeyondTheTypeAheadAreDropped) {
  const Flood& f = GetParam();
  Board board;
  board.dir.Write("PLAYERS.DAT", FormatPlayerRecord(test::Consistent("Fay Flood", 8, 1, "Fl")));
  CallerVisit v(board, 1, "Fay Flood", {.pause_percent = 100, .pipes = f.pipes});
  ASSERT_TRUE(v.Start() && v.Expect("M a i n  M e n u") && v.MenuKey("s") &&
              v.Expect("You can play"))
      << v.failure;
  const int64_t rss_before = StatusKb(v.s->pid(), "VmRSS");
  ASSERT_GT(rss_before, 0);

  const std::string block(1 << 20, 'x');  // a key the menu does not offer
  for (size_t mb = 0; mb < f.megabytes; ++mb)
    ASSERT_TRUE(v.s->SendWithin(block, 5000)) << "the door stopped reading after " << mb << " MB";
  const int64_t peak = StatusKb(v.s->pid(), "VmHWM");
  EXPECT_LT(peak - rss_before, kMaxGrowthKb)
      << "from " << rss_before << " kB to a peak of " << peak << " kB";

  // Keys typed while the flood is still being read are dropped with it: the caller presses H
  // again until the high scores show.
  bool answered = false;
  for (int tries = 0; tries < 40 && !answered; ++tries) {
    v.s->Send("h");
    answered = v.s->WaitForText("H i g h   S c o r e s", 250);
  }
  EXPECT_TRUE(answered) << v.s->screen.Dump();
  const int64_t last_peak = StatusKb(v.s->pid(), "VmHWM");
  EXPECT_LT(last_peak - rss_before, kMaxGrowthKb);
  std::cout << "[ figures  ] " << f.megabytes << " MB on " << f.line << ": " << rss_before
            << " kB before, a peak of " << last_peak << " kB\n";
}

INSTANTIATE_TEST_SUITE_P(Lines, FloodTest,
                         ::testing::Values(Flood{"Pipes", true, 16}, Flood{"Pty", false, 4}),
                         [](const auto& p) { return std::string(p.param.line); });

}  // namespace
}  // namespace fm

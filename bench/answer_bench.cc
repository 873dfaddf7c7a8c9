// The real door on a pseudo-terminal: from an answer typed to the "< Correct! >" bytes
// through the line. (The start-up against its floor runs in a process of its own,
// fieldmark_startup.)
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_data.h"
#include "pty_session.h"
#include "screens/places.h"

namespace fm::bench {
namespace {

constexpr int kTimeoutMs = 10'000;

std::vector<std::string> DoorCommand(std::vector<std::string> extra = {}) {
  std::vector<std::string> argv = {FIELDMARK_BINARY, "-D", "DOOR32.SYS"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

// The answer slot's cursor placing: the board is ready for a key.
std::string AnswerSlot() {
  return "\x1b[" + std::to_string(kBoardAnswerRow) + ";" + std::to_string(kBoardAnswerCol) + "f";
}

void BM_AnswerToCorrectThroughPty(benchmark::State& state) {
  constexpr int kAnswers = 10;
  double total_ms = 0, worst_ms = 0;
  for (auto _ : state) {
    // A fresh installation each time: the door is killed after the last answer, often after
    // it saved the play, and the plays of earlier runs would soon use up the day's allowance.
    TempDir dir;
    LayOut(dir, 1'000, 1'000, 10);
    Instant started;
    // Short pauses (the flash is sent before its pause, so they are not in the figure) and
    // a probe window still far longer than the answer takes.
    auto s = PtySession::Start(DoorCommand({"--pause-percent", "5"}), dir.path(), &started);
    if (!s->ReadUntil(kTitleEnd, 0, kTimeoutMs)) throw std::runtime_error("no title screen");
    s->Send("\r");
    size_t from = s->output.size();
    if (!s->ReadUntil("\x1b[17;51f", from, kTimeoutMs)) throw std::runtime_error("no menu");
    s->Send("P");
    double sum = 0;
    for (int i = 0; i < kAnswers; ++i) {
      if (!s->ReadUntil(AnswerSlot(), from, kTimeoutMs)) throw std::runtime_error("no board");
      from = s->output.size();
      Instant typed = std::chrono::steady_clock::now(), shown;
      s->Send("A\r");
      if (!s->ReadUntil("< Correct! >", from, kTimeoutMs, &shown))
        throw std::runtime_error("no < Correct! >");
      from = s->output.find("< Correct! >", from);
      double ms = Ms(typed, shown);
      sum += ms;
      worst_ms = std::max(worst_ms, ms);
    }
    total_ms += sum;
    state.SetIterationTime(sum / kAnswers / 1e3);
  }
  state.counters["worst_us"] = worst_ms * 1e3;
}
BENCHMARK(BM_AnswerToCorrectThroughPty)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);

}  // namespace
}  // namespace fm::bench

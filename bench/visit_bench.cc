// A whole visit in process, on a line that answers at once and a clock that skips the
// pauses: the time from the answer key to the "< Correct! >" bytes, and what each screen
// costs the line (bytes and writes, against the bytes its art and fields need).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench_data.h"
#include "bench_line.h"
#include "visit/visit_run.h"
#include "visit/visit_state.h"

namespace fm::bench {
namespace {

constexpr int kPlayers = 1'000;
constexpr int kQuestions = 10;
constexpr std::string_view kCorrect = "< Correct! >";

// One visit of an existing player: the title, P, every answer right, Q, the goodbye.
struct VisitRun {
  std::vector<BenchLine::Write> writes;
  std::vector<BenchLine::Typed> typed;
  int status = -1;
};

VisitRun PlayVisit(const TempDir& dir) {
  // Every visit starts from the same players, so that the daily allowance never runs out.
  static const std::string players = PlayersFile(kPlayers);
  dir.Write("PLAYERS.DAT", players);
  BenchDoor d;
  d.door.CallerName = PlayerName(kPlayers);
  d.line.Type("\r");
  d.line.Type("P");
  for (int i = 0; i < kQuestions; ++i) d.line.Type("A\r");
  d.line.Type("Q");
  d.line.Type("\r");
  VisitRun run;
  {
    test::ScopedChdir in_dir(dir.path());  // SETUP.DAT is read from the working directory
    // The visit returns its status at a normal end; the line's ends and errors throw it.
    int returned = -1;
    const int thrown = RunToExit([&] {
      Visit v(d.door);
      returned = RunVisit(v);
    });
    run.status = thrown == -1 ? returned : thrown;
  }
  run.writes = std::move(d.line.writes);
  run.typed = std::move(d.line.typed);
  return run;
}

const TempDir& Installation() {
  static TempDir dir;
  static bool laid_out = false;
  if (!laid_out) {
    LayOut(dir, kPlayers, kPlayers, kQuestions);
    laid_out = true;
  }
  return dir;
}

// Microseconds from each answer typed to the write that carried "< Correct! >".
std::vector<double> AnswerLatencies(const VisitRun& run) {
  std::vector<double> us;
  for (const BenchLine::Typed& t : run.typed) {
    if (t.keys != "A\r") continue;
    for (size_t w = t.writes_before; w < run.writes.size(); ++w) {
      if (run.writes[w].bytes.find(kCorrect) == std::string::npos) continue;
      us.push_back(std::chrono::duration<double, std::micro>(run.writes[w].at - t.at).count());
      break;
    }
  }
  return us;
}

void BM_AnswerToCorrect(benchmark::State& state) {
  const TempDir& dir = Installation();
  double worst = 0;
  size_t answers = 0;
  for (auto _ : state) {
    VisitRun run = PlayVisit(dir);
    std::vector<double> us = AnswerLatencies(run);
    if (us.size() != kQuestions) {
      state.SkipWithError("not every answer was met with < Correct! >");
      break;
    }
    double sum = 0;
    for (double u : us) sum += u;
    worst = std::max(worst, *std::max_element(us.begin(), us.end()));
    answers += us.size();
    state.SetIterationTime(sum / static_cast<double>(us.size()) / 1e6);
  }
  state.counters["worst_us"] = worst;
  state.counters["answers"] = static_cast<double>(answers);
}
BENCHMARK(BM_AnswerToCorrect)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// --- The line ---------------------------------------------------------------------------

bool DigitsThen(std::string_view s, size_t* i, char end) {
  size_t start = *i;
  while (*i < s.size() && s[*i] >= '0' && s[*i] <= '9') ++*i;
  if (*i == start || *i >= s.size() || s[*i] != end) return false;
  ++*i;
  return true;
}

// Length of the cursor placing ESC[r;cf at i, 0 when there is none.
size_t CursorAt(std::string_view s, size_t i) {
  size_t j = i;
  if (s.substr(j, 2) != "\x1b[") return 0;
  j += 2;
  if (!DigitsThen(s, &j, ';') || !DigitsThen(s, &j, 'f')) return 0;
  return j - i;
}

// Length of a colour sequence ESC[a;f;bm at i, 0 when there is none.
size_t ColourAt(std::string_view s, size_t i) {
  size_t j = i;
  if (s.substr(j, 2) != "\x1b[") return 0;
  j += 2;
  if (!DigitsThen(s, &j, ';') || !DigitsThen(s, &j, ';') || !DigitsThen(s, &j, 'm')) return 0;
  return j - i;
}

// The bytes the toolkit adds around each text it prints: the cursor placing, the colour
// sequences right after it, and the ESC[0m that closes the text (the one before a line
// break, the next placing or the end). What is left is the art rows and field texts as the
// screen's tables and fields hold them, with the art's own colour and cursor-move codes.
size_t FramingBytes(std::string_view s) {
  size_t framing = 0;
  for (size_t i = 0; i < s.size();) {
    if (size_t n = CursorAt(s, i)) {
      framing += n;
      i += n;
      for (int k = 0; k < 2; ++k)
        if (size_t c = ColourAt(s, i)) {
          framing += c;
          i += c;
        }
      continue;
    }
    if (s.substr(i, 4) == "\x1b[0m") {
      size_t next = i + 4;
      if (next == s.size() || s.substr(next, 2) == "\r\n" || CursorAt(s, next)) framing += 4;
      i = next;
      continue;
    }
    ++i;
  }
  return framing;
}

struct ScreenCost {
  const char* name;
  size_t writes = 0;
  size_t bytes = 0;
  size_t framing = 0;
};

// The writes between two key deliveries (first_typed = -1 counts from the first write after
// the probe).
ScreenCost CostBetween(const VisitRun& run, const char* name, int first_typed, int next_typed) {
  size_t from = first_typed < 0 ? 1 : run.typed[static_cast<size_t>(first_typed)].writes_before;
  size_t to = run.typed[static_cast<size_t>(next_typed)].writes_before;
  ScreenCost c{name};
  for (size_t w = from; w < to; ++w) {
    ++c.writes;
    c.bytes += run.writes[w].bytes.size();
    c.framing += FramingBytes(run.writes[w].bytes);
  }
  return c;
}

// Not a timing: one visit, and per screen the counters writes, bytes, content_bytes.
void BM_LineCostPerScreen(benchmark::State& state) {
  const int screen = static_cast<int>(state.range(0));
  VisitRun run;
  for (auto _ : state) run = PlayVisit(Installation());
  // typed: 0 Enter at the title, 1 P at the menu, 2.. the answers (the second one is taken,
  // after the first has settled the caller's title).
  const ScreenCost costs[] = {
      CostBetween(run, "title", -1, 0),
      CostBetween(run, "menu", 0, 1),
      CostBetween(run, "board with the first question", 1, 2),
      CostBetween(run, "an answer: < Correct! >, then the next question", 3, 4),
  };
  const ScreenCost& c = costs[screen];
  state.SetLabel(c.name);
  state.counters["writes"] = static_cast<double>(c.writes);
  state.counters["bytes"] = static_cast<double>(c.bytes);
  state.counters["content_bytes"] = static_cast<double>(c.bytes - c.framing);
  state.counters["bytes_per_content"] =
      static_cast<double>(c.bytes) / static_cast<double>(c.bytes - c.framing);
}
BENCHMARK(BM_LineCostPerScreen)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm::bench

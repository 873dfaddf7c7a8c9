// An in-process caller for the benchmarks: a clock that only moves when the door waits (so
// pauses take no real time), and a line that answers the ANSI probe at once, types the next
// keys of its script only when the door waits for a key (not during a pause), and keeps a
// record of every write with the real time it happened at.
#ifndef FIELDMARK_BENCH_BENCH_LINE_H_
#define FIELDMARK_BENCH_BENCH_LINE_H_

#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "base/clock.h"
#include "door/door.h"
#include "line/line.h"

namespace fm::bench {

using Instant = std::chrono::steady_clock::time_point;
// Milliseconds from one instant to another.
inline double Ms(Instant from, Instant to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

class BenchClock : public Clock {
 public:
  int64_t MonotonicMs() override { return now_ms; }
  std::tm LocalTime() override;
  int64_t now_ms = 1'000'000;
};

class BenchLine : public Line {
 public:
  explicit BenchLine(BenchClock* clock) : clock_(clock) {}

  struct Write {
    Instant at;
    std::string bytes;
  };
  // The keys a script step typed, when, and how many writes had been made before.
  struct Typed {
    Instant at;
    std::string keys;
    size_t writes_before;
  };

  // The caller types keys the next time the door waits for a key.
  void Type(std::string keys) { script_.push_back(std::move(keys)); }

  bool Send(std::string_view bytes) override;
  Receive Wait(std::string* bytes, int timeout_ms) override;

  std::vector<Write> writes;
  std::vector<Typed> typed;

 private:
  BenchClock* clock_;
  std::deque<std::string> script_;
  bool probe_asked_ = false;
};

// A door on a BenchLine: colour on, as a drop file would say; ANSI comes from the probe.
struct BenchDoor {
  BenchDoor();
  BenchClock clock;
  BenchLine line{&clock};
  Door door;
};

// Runs fn until the door ends the program; the exit status.
template <typename Fn>
int RunToExit(Fn fn) {
  try {
    fn();
  } catch (const DoorExit& e) {
    return e.status;
  }
  return -1;
}

}  // namespace fm::bench

#endif  // FIELDMARK_BENCH_BENCH_LINE_H_

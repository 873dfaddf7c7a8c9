// A scripted caller for in-process tests: a fake clock that only moves when the door waits,
// and a line that plays back keys after given delays, records what the door sent, answers
// the ANSI probe if asked to, and hangs up when the script runs out.
#ifndef FIELDMARK_TESTS_SUPPORT_FAKE_LINE_H_
#define FIELDMARK_TESTS_SUPPORT_FAKE_LINE_H_

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <string>

#include "base/clock.h"
#include "door/door.h"
#include "line/line.h"
#include "support/screen.h"

namespace fm::test {

class FakeClock : public Clock {
 public:
  int64_t MonotonicMs() override { return now_ms; }
  std::tm LocalTime() override;
  void Advance(int64_t ms) { now_ms += ms; }

  int64_t now_ms = 1'000'000;
  // Wall clock at now_ms == 1'000'000; moves with it.
  std::tm start{};
};

// Makes a local time from its parts (month 1-12).
std::tm MakeTime(int year, int month, int day, int hour = 12, int min = 0, int sec = 0);

class ScriptLine : public Line {
 public:
  explicit ScriptLine(FakeClock* clock) : clock_(clock) {}

  // The caller types bytes after delay_ms of the door's waiting; at_wait (if set) runs when
  // the door first waits for this step, so a test can look at the screen at that moment.
  ScriptLine& Type(std::string bytes, int64_t delay_ms = 0, std::function<void()> at_wait = {});
  // The caller stays silent for ms (the door's time-outs can run).
  ScriptLine& Silence(int64_t ms);
  // Runs fn when the door next waits, without typing anything.
  ScriptLine& Check(std::function<void()> fn);
  // Bytes already typed before the door looks: a poll (FlushInput) sees them too. Steps of
  // Type() arrive only while the door really waits, so a flush does not eat them.
  ScriptLine& TypeAhead(std::string bytes);

  bool Send(std::string_view bytes) override;
  Receive Wait(std::string* bytes, int timeout_ms) override;
  int Unsent() override;

  Screen screen;
  std::string sent;          // every byte the door sent
  int sends = 0;             // how many writes
  bool answer_probe = true;  // reply to ESC[6n with a cursor report
  bool utf8 = false;         // the door sends UTF-8
  bool hung_up = false;      // the script ran out
  // What Unsent answers, one value a call and the last one kept; 0 when empty.
  std::deque<int> unsent;

 private:
  struct Step {
    std::string bytes;
    int64_t delay_ms;
    std::function<void()> at_wait;
    bool announced = false;
    bool ahead = false;
  };
  FakeClock* clock_;
  std::deque<Step> steps_;
};

// A door wired to a scripted line and a fake clock, ANSI and colour on.
struct FakeDoor {
  FakeDoor();
  FakeClock clock;
  ScriptLine line{&clock};
  Door door;
};

// Runs fn and returns the DoorExit status it ended with, or -1 if it returned.
int RunToExit(const std::function<void()>& fn);
// Runs fn, which returns the status the program ends with, and returns that status; the
// DoorExit status instead when fn ended by throwing it.
int RunToStatus(const std::function<int()>& fn);

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_FAKE_LINE_H_

// The door's sense of time: a monotonic clock for pauses and time-outs, the local wall clock
// for dates and the random seed. Tests swap in a fake that never sleeps.
#ifndef FIELDMARK_BASE_CLOCK_H_
#define FIELDMARK_BASE_CLOCK_H_

#include <cstdint>
#include <ctime>
#include <string>

namespace fm {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t MonotonicMs() = 0;
  virtual std::tm LocalTime() = 0;
};

class SystemClock : public Clock {
 public:
  int64_t MonotonicMs() override;
  std::tm LocalTime() override;
};

// Today's date as the game writes it (MM-DD-YYYY), from clock's local time.
std::string TodayText(Clock& clock);

// Seconds since local midnight, the seed of the visit's question order.
int SecondsSinceMidnight(const std::tm& local);

}  // namespace fm

#endif  // FIELDMARK_BASE_CLOCK_H_

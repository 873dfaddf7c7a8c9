#include "base/clock.h"

#include <chrono>

#include "base/text.h"

namespace fm {

int64_t SystemClock::MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::tm SystemClock::LocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string TodayText(Clock& clock) {
  return DateText(clock.LocalTime());
}

int SecondsSinceMidnight(const std::tm& local) {
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace fm

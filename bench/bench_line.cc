#include "bench_line.h"

namespace fm::bench {

namespace {
// Waits this long or longer are waits for a key (the inactivity limit); shorter ones are
// pauses and the probe, during which the caller types nothing.
constexpr int kKeyWaitMs = 10'000;
}  // namespace

std::tm BenchClock::LocalTime() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 10;
  t.tm_mday = 13;
  t.tm_hour = 12;
  t.tm_sec = static_cast<int>((now_ms / 1000) % 60);
  return t;
}

bool BenchLine::Send(std::string_view bytes) {
  writes.push_back({std::chrono::steady_clock::now(), std::string(bytes)});
  if (bytes.find("\x1b[6n") != std::string_view::npos) probe_asked_ = true;
  return true;
}

Receive BenchLine::Wait(std::string* bytes, int timeout_ms) {
  if (probe_asked_) {
    probe_asked_ = false;
    bytes->append("\x1b[1;1R");
    return Receive::kData;
  }
  if (timeout_ms < kKeyWaitMs) {
    clock_->now_ms += timeout_ms;
    return Receive::kTimeout;
  }
  if (script_.empty()) return Receive::kHangup;
  typed.push_back({std::chrono::steady_clock::now(), script_.front(), writes.size()});
  bytes->append(script_.front());
  script_.pop_front();
  return Receive::kData;
}

BenchDoor::BenchDoor() {
  door.line = &line;
  door.clock = &clock;
  door.ColourFlag = -1;
  door.DoorName = "Fieldmark";
  door.DoorVersion = "  Version 2.4";
  door.log_path = "/dev/null";
  door.last_key_ms = clock.now_ms;
}

}  // namespace fm::bench

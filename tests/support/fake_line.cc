#include "support/fake_line.h"

namespace fm::test {

std::tm MakeTime(int year, int month, int day, int hour, int min, int sec) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  t.tm_isdst = -1;
  std::time_t tt = std::mktime(&t);
  std::tm out{};
  localtime_r(&tt, &out);
  return out;
}

std::tm FakeClock::LocalTime() {
  std::tm t = start;
  if (t.tm_year == 0) t = MakeTime(2026, 12, 31, 12, 0, 0);
  std::time_t base = std::mktime(&t);
  std::time_t now = base + (now_ms - 1'000'000) / 1000;
  std::tm out{};
  localtime_r(&now, &out);
  return out;
}

ScriptLine& ScriptLine::Type(std::string bytes, int64_t delay_ms, std::function<void()> at_wait) {
  steps_.push_back(Step{std::move(bytes), delay_ms, std::move(at_wait)});
  return *this;
}

ScriptLine& ScriptLine::Silence(int64_t ms) {
  return Type("", ms);
}

ScriptLine& ScriptLine::Check(std::function<void()> fn) {
  return Type("", 0, std::move(fn));
}

ScriptLine& ScriptLine::TypeAhead(std::string bytes) {
  Type(std::move(bytes));
  steps_.back().ahead = true;
  return *this;
}

bool ScriptLine::Send(std::string_view bytes) {
  if (hung_up) return false;
  sent.append(bytes);
  ++sends;
  screen.Feed(bytes, utf8);
  if (answer_probe && bytes.find("\x1b[6n") != std::string_view::npos)
    steps_.push_front(Step{"\x1b[1;1R", 0, {}, false, true});
  return true;
}

int ScriptLine::Unsent() {
  if (unsent.empty()) return 0;
  const int n = unsent.front();
  if (unsent.size() > 1) unsent.pop_front();
  return n;
}

Receive ScriptLine::Wait(std::string* bytes, int timeout_ms) {
  for (;;) {
    if (steps_.empty()) {
      hung_up = true;
      return Receive::kHangup;
    }
    Step& s = steps_.front();
    if (timeout_ms == 0 && !s.ahead) return Receive::kTimeout;  // a poll sees no future keys
    if (!s.announced) {
      s.announced = true;
      if (s.at_wait) s.at_wait();
    }
    if (s.delay_ms > timeout_ms) {
      clock_->Advance(timeout_ms);
      s.delay_ms -= timeout_ms;
      return Receive::kTimeout;
    }
    clock_->Advance(s.delay_ms);
    timeout_ms -= static_cast<int>(s.delay_ms);
    std::string b = std::move(s.bytes);
    steps_.pop_front();
    if (b.empty()) continue;  // a silence or a check: keep waiting within the same call
    bytes->append(b);
    return Receive::kData;
  }
}

FakeDoor::FakeDoor() {
  door.line = &line;
  door.clock = &clock;
  door.AnsiFlag = -1;
  door.ColourFlag = -1;
  door.DoorName = "Fieldmark";
  door.DoorVersion = "  Version 2.4";
  door.CallerName = "Test Caller";
  door.log_path = "/dev/null";
  door.last_key_ms = clock.now_ms;
}

int RunToExit(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const DoorExit& e) {
    return e.status;
  }
  return -1;
}

int RunToStatus(const std::function<int()>& fn) {
  try {
    return fn();
  } catch (const DoorExit& e) {
    return e.status;
  }
}

}  // namespace fm::test

// The steps of a visit that grow with PLAYERS.DAT, timed through the real door on a
// pseudo-terminal as a caller sees them, in an installation fieldmark_layout made (the caller
// is the last player of the file):
//   load   from the Enter at the title to the menu's key slot (LoadPlayer, the menu drawn)
//   h      from H to the first page's " or (E) to Exit " prompt (the list loaded, its first
//          page in order and drawn)
//   quit   from the Enter at the goodbye panel (the last key of a visit) to the exit of the
//          process, reaped: both bulletins, the farewell, the drop file and the way out
//   peak   the process's maximum resident set over the whole visit
//
//   fieldmark_visit DOOR DIR LABEL [VISITS]
//
// Prints the median of each time and the largest peak as figures (scripts/bench.sh).
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "figures.h"
#include "pty_session.h"

namespace fm::bench {
namespace {

constexpr int kTimeoutMs = 60'000;
constexpr std::string_view kEnterPrompt = " Press (ENTER) to Continue ";
constexpr std::string_view kExitPrompt = " or (E) to Exit ";
constexpr std::string_view kMenuSlot = "\x1b[17;51f";

struct Visit {
  double load_ms, h_ms, quit_ms;
  long peak_kb;
};

class Script {
 public:
  Script(const std::string& door, const std::string& dir) {
    Instant started;
    s_ = PtySession::Start({door, "-D", "DOOR32.SYS", "--pause-percent", "5"}, dir, &started);
  }
  // Waits for text after what the last Expect matched; the time it came.
  Instant Expect(std::string_view text) {
    Instant at;
    if (!s_->ReadUntil(text, from_, kTimeoutMs, &at))
      throw std::runtime_error("\"" + std::string(text) + "\" did not come");
    from_ = s_->output.find(text, from_) + text.size();
    return at;
  }
  // Types keys; the time just before.
  Instant Type(std::string_view keys) {
    Instant at = std::chrono::steady_clock::now();
    s_->Send(keys);
    return at;
  }
  PtySession& session() { return *s_; }

 private:
  std::unique_ptr<PtySession> s_;
  size_t from_ = 0;
};

Visit PlayVisit(const std::string& door, const std::string& dir) {
  Visit v{};
  Script s(door, dir);
  s.Expect(kEnterPrompt);
  Instant typed = s.Type("\r");
  v.load_ms = Ms(typed, s.Expect(kMenuSlot));
  typed = s.Type("H");
  v.h_ms = Ms(typed, s.Expect(kExitPrompt));
  s.Type("E");
  s.Expect(kMenuSlot);
  s.Type("Q");
  s.Expect(kEnterPrompt);
  typed = s.Type("\r");
  Instant ended;
  rusage usage{};
  const int status = s.session().ReadToExit(kTimeoutMs, &ended, &usage);
  if (status != 0) throw std::runtime_error("the door ended with " + std::to_string(status));
  v.quit_ms = Ms(typed, ended);
  v.peak_kb = usage.ru_maxrss;
  return v;
}

int Run(const std::string& door, const std::string& dir, const std::string& label, int visits) {
  std::vector<double> load, h, quit;
  long peak = 0;
  for (int i = 0; i < visits; ++i) {
    const Visit v = PlayVisit(door, dir);
    load.push_back(v.load_ms);
    h.push_back(v.h_ms);
    quit.push_back(v.quit_ms);
    peak = std::max(peak, v.peak_kb);
  }
  PrintFigure("load_" + label, Median(load), "ms");
  PrintFigure("h_" + label, Median(h), "ms");
  PrintFigure("quit_" + label, Median(quit), "ms");
  PrintFigure("peak_" + label, static_cast<double>(peak) / 1024, "MB");
  return 0;
}

}  // namespace
}  // namespace fm::bench

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: %s DOOR DIR LABEL [VISITS]\n", argv[0]);
    return 2;
  }
  const int visits = argc == 5 ? std::atoi(argv[4]) : 5;
  if (visits < 1) return 2;
  try {
    return fm::bench::Run(argv[1], argv[2], argv[3], visits);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}

// A program of the benchmarks run on a pseudo-terminal, the line a BBS most often gives a
// door: started with the time noted (by the tests' spawner, support/spawn.h), read with
// every byte kept, the ANSI probe answered as soon as it arrives, keys typed, and ended
// (SIGKILL) when the measurement is done. No screen is kept: the reading side stays light.
#ifndef FIELDMARK_BENCH_PTY_SESSION_H_
#define FIELDMARK_BENCH_PTY_SESSION_H_

#include <sys/resource.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_line.h"

namespace fm::bench {

// The last bytes of the door's title screen: once they are read, the title is whole.
constexpr std::string_view kTitleEnd = " Press (ENTER) to Continue \x1b[0m";

class PtySession {
 public:
  // argv[0] is the program's path; cwd the directory it runs in. *started is set just
  // before the fork.
  static std::unique_ptr<PtySession> Start(const std::vector<std::string>& argv,
                                           const std::string& cwd, Instant* started);
  ~PtySession();

  // Reads until output holds needle at or after offset from, or timeout_ms pass; true when it
  // came. *at (if given) is the time of the read that completed it.
  bool ReadUntil(std::string_view needle, size_t from, int timeout_ms, Instant* at = nullptr);
  // Reads until output holds at least size bytes.
  bool ReadUntilSize(size_t size, int timeout_ms, Instant* at = nullptr);
  void Send(std::string_view bytes);
  // Waits up to timeout_ms for the program to end by itself: its exit status, else -1 (it is
  // then killed).
  int WaitExit(int timeout_ms);
  // Reads what the program sends until it closes the line (it ended), then reaps it: its exit
  // status, else -1 when the line stayed open for timeout_ms (it is then killed). *at is when
  // the reaping returned, *usage (if given) what the program used, its peak memory among it.
  int ReadToExit(int timeout_ms, Instant* at, struct rusage* usage = nullptr);

  std::string output;
  bool answer_probe = true;

 private:
  PtySession() = default;
  // One read of what is there within timeout_ms; false when the line is closed.
  bool ReadSome(int timeout_ms);

  pid_t pid_ = -1;
  int fd_ = -1;
  size_t probe_scan_ = 0;
};

}  // namespace fm::bench

#endif  // FIELDMARK_BENCH_PTY_SESSION_H_

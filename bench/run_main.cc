// A command's whole run, repeated: wall time from just before the fork to its reaping, and
// its maximum resident set, for figures of programs that are not driven on a line (the sysop
// tool). Its output goes to /dev/null.
//
//   fieldmark_run LABEL RUNS PROGRAM [ARGS...]
//
// Prints the median time and the largest peak as figures (scripts/bench.sh).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "figures.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s LABEL RUNS PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const std::string label = argv[1];
  const int runs = std::atoi(argv[2]);
  if (runs < 1) return 2;
  std::vector<double> ms;
  long peak_kb = 0;
  for (int i = 0; i < runs; ++i) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 1);
      execv(argv[3], argv + 3);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto ended = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s: %s failed\n", argv[0], argv[3]);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(ended - started).count());
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
  }
  fm::bench::PrintFigure(label + "_time", fm::bench::Median(ms), "ms");
  fm::bench::PrintFigure(label + "_peak", static_cast<double>(peak_kb) / 1024, "MB");
  return 0;
}

// The start-up figure in a process of its own, so that nothing else the benchmarks do weighs
// on it: the real door on a new 80x25 pseudo-terminal, from just before the fork to the last
// byte of its title screen (the ANSI probe answered the moment it comes), alternated with the
// floor, a C program that writes the same bytes to the same kind of line.
//
//   fieldmark_startup DOOR FLOOR [STARTS]
//
// Prints the mean and median of each and their ratios as figures (scripts/bench.sh).
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.h"
#include "figures.h"
#include "pty_session.h"

namespace fm::bench {
namespace {

constexpr int kTimeoutMs = 10'000;

// What the door sends up to the last byte of its title screen, learned from one run.
std::string TitleBytes(const std::vector<std::string>& door, const std::string& dir) {
  Instant started;
  auto s = PtySession::Start(door, dir, &started);
  if (!s->ReadUntil(kTitleEnd, 0, kTimeoutMs)) throw std::runtime_error("no title screen");
  return s->output.substr(0, s->output.find(kTitleEnd) + kTitleEnd.size());
}

// Milliseconds from the fork to the title's last byte.
double TimeToTitle(const std::vector<std::string>& argv, const std::string& dir, size_t size) {
  Instant started, done;
  auto s = PtySession::Start(argv, dir, &started);
  if (!s->ReadUntilSize(size, kTimeoutMs, &done)) throw std::runtime_error("title not complete");
  return Ms(started, done);
}

int Run(const std::string& door_binary, const std::string& floor_binary, int starts) {
  TempDir dir;
  LayOut(dir, 1'000, 1'000, 10);
  const std::vector<std::string> door = {door_binary, "-D", "DOOR32.SYS"};
  const std::string title = TitleBytes(door, dir.path());
  dir.Write("title.bin", title);
  const std::vector<std::string> floor = {floor_binary, dir.File("title.bin")};
  std::vector<double> door_ms, floor_ms;
  for (int i = 0; i < starts; ++i) {
    // Alternated, so that both see the same machine.
    floor_ms.push_back(TimeToTitle(floor, dir.path(), title.size()));
    door_ms.push_back(TimeToTitle(door, dir.path(), title.size()));
  }
  std::printf("%d starts each, %zu bytes to the title's last\n", starts, title.size());
  PrintFigure("startup_door_mean", Mean(door_ms), "ms");
  PrintFigure("startup_floor_mean", Mean(floor_ms), "ms");
  PrintFigure("startup_door_median", Median(door_ms), "ms");
  PrintFigure("startup_floor_median", Median(floor_ms), "ms");
  PrintFigure("startup_ratio_mean", Mean(door_ms) / Mean(floor_ms), "x");
  PrintFigure("startup_ratio_median", Median(door_ms) / Median(floor_ms), "x");
  return 0;
}

}  // namespace
}  // namespace fm::bench

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s DOOR FLOOR [STARTS]\n", argv[0]);
    return 2;
  }
  const int starts = argc == 4 ? std::atoi(argv[3]) : 400;
  if (starts < 1) return 2;
  try {
    return fm::bench::Run(argv[1], argv[2], starts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
}

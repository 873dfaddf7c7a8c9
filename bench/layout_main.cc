// Lays out an installation for the whole-process figures of scripts/bench.sh: SETUP.DAT, a
// DOOR32.SYS for the last player, the question bank and PLAYERS.DAT of the given size.
//
//   fieldmark_layout DIR PLAYERS
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DIR PLAYERS\n", argv[0]);
    return 2;
  }
  const std::string dir = std::filesystem::absolute(argv[1]).string();
  const int players = std::atoi(argv[2]);
  if (players < 1) return 2;
  std::filesystem::create_directories(dir);
  fm::bench::LayOutIn(dir, players, players, 10);
  return 0;
}

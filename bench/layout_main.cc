// Lays out an installation for the whole-process figures of scripts/bench.sh: SETUP.DAT, a
// DOOR32.SYS for the last player, the question bank and PLAYERS.DAT of the given size.
//
//   fieldmark_layout DIR PLAYERS
#include <cstdio>
#include <filesystem>

#include "base/text.h"
#include "bench_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DIR PLAYERS\n", argv[0]);
    return 2;
  }
  const std::string dir = std::filesystem::absolute(argv[1]).string();
  int players = 0;
  if (!fm::ReadWholeNumber(argv[2], 1, 10000000, &players)) {
    std::fprintf(stderr, "%s: PLAYERS must be a whole number from 1, not %s\n", argv[0], argv[2]);
    return 2;
  }
  std::filesystem::create_directories(dir);
  fm::bench::LayOutIn(dir, players, players, 10);
  return 0;
}

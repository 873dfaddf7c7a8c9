// Installations for the benchmarks: PLAYERS.DAT of any size with scores full of ties, a
// question bank whose right answer is always A, SETUP.DAT and a DOOR32.SYS, laid out in a
// directory (for the in-process figures the tests' temporary directory, removed afterwards).
#ifndef FIELDMARK_BENCH_BENCH_DATA_H_
#define FIELDMARK_BENCH_BENCH_DATA_H_

#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace fm::bench {

using test::TempDir;

// The name of player n (from 1), as the BBS gives it.
std::string PlayerName(int n);
// players records; the middle one is the Owner, the others have scores drawn from a fixed seed
// over few distinct values, so that most scores are shared with many other players.
std::string PlayersFile(int players);
// count questions; the right answer of each is A.
std::string QuestionBank(int count);
// SETUP.DAT naming data_path, 3 plays a day of questions_per_play questions.
std::string SetupFile(const std::string& data_path, int questions_per_play);
// A local DOOR32.SYS for the caller's name, the line on standard input and output.
std::string Door32File(const std::string& caller);

// A whole installation: SETUP.DAT, DOOR32.SYS for PlayerName(caller), the bank and players.
void LayOut(const TempDir& dir, int players, int caller, int questions_per_play);
// The same in a directory that stays.
void LayOutIn(const std::string& dir, int players, int caller, int questions_per_play);

}  // namespace fm::bench

#endif  // FIELDMARK_BENCH_BENCH_DATA_H_

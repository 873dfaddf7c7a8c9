// The high-score list as a visit keeps it (the reports fill it and read it; its operations are
// in reports/score_list.h): every listed player's 75-character row in one buffer of fixed
// slots, in the order of PLAYERS.DAT, and beside the rows each one's score, the sort key. How
// far the best-first order is known is kept here too, since it is worked out only as far as
// the rows are read. The buffers keep their size from one load to the next, so that a visit
// allocates them once however often the list is loaded.
#ifndef FIELDMARK_GAME_SCORE_ROWS_H_
#define FIELDMARK_GAME_SCORE_ROWS_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace fm {

constexpr size_t kScoreRowWidth = 75;

struct ScoreRows {
  size_t count = 0;                   // rows of the last load (ScoreCount)
  size_t capacity = 0;                // rows the buffers hold
  std::unique_ptr<char[]> rows;       // row of slot s at s * kScoreRowWidth, slots in file order
  std::unique_ptr<double[]> values;   // the scores; by slot until sorted, then in list order
  std::unique_ptr<uint32_t[]> slots;  // once sorted: the slot of each row in list order
  bool sorted = false;                // the whole order is known (values and slots)
  std::vector<uint32_t> leading;      // before that: the slots of the first rows in list order
};

}  // namespace fm

#endif  // FIELDMARK_GAME_SCORE_ROWS_H_

// The best-first order of the high-score list. Rows are sorted by diminishing gaps 2^k - 1,
// from the largest below the count down to 1, each gap's passes repeated until one swaps
// nothing, and a pass swaps two rows only when the earlier one scores strictly lower. Equal
// scores are never swapped with each other, so the order they end up in follows from that
// exact sequence of passes; both functions here give that order, the one for the whole list,
// the other for its first rows alone.
#ifndef FIELDMARK_REPORTS_SCORE_ORDER_H_
#define FIELDMARK_REPORTS_SCORE_ORDER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace fm {

// Sorts values (the scores of the rows in file order) best first and carries slots along with
// them: afterwards slots[i] is what slots held at the place of the list's i-th row.
void SortScores(std::span<double> values, std::span<uint32_t> slots);

// The places in file order of the list's first rows, best first, from the scores in file order
// and without sorting the rest: every row that scores at least as much as the k-th best, at
// least k of them (all of them when the list is shorter). False, with *leading untouched, when
// more than max_rows rows score that much; sorting the whole list is then the cheaper way.
bool LeadingScores(std::span<const double> values, size_t k, size_t max_rows,
                   std::vector<uint32_t>* leading);

// A row at or above the k-th best score: its place in file order among the list's rows, its
// score, and the slot it is known by.
struct LeadingRow {
  size_t place;
  double value;
  uint32_t slot;
};
// The slots of rows, best first, as the whole list of n rows would order them; rows must be
// every row of the list that scores at least as much as the lowest of them, so that the
// order of the first rows needs nothing of the rest but their count.
std::vector<uint32_t> OrderLeadingRows(std::vector<LeadingRow> rows, size_t n);

}  // namespace fm

#endif  // FIELDMARK_REPORTS_SCORE_ORDER_H_

// The score list's order worked out the slow, obvious way, as the passes run: one pass after
// another at each gap until a pass swaps nothing. The tests hold the door's faster sort to it,
// tie order included.
#ifndef FIELDMARK_TESTS_REPORTS_SORT_BY_PASSES_H_
#define FIELDMARK_TESTS_REPORTS_SORT_BY_PASSES_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fm::test {

// The file-order places of the rows with these values, best first.
inline std::vector<uint32_t> OrderByPasses(std::vector<double> values) {
  const size_t n = values.size();
  std::vector<uint32_t> slots(n);
  for (size_t i = 0; i < n; ++i) slots[i] = static_cast<uint32_t>(i);
  size_t gap = 1;
  while (n >= gap) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (size_t i = 0; i + gap < n; ++i) {
        if (values[i] < values[i + gap]) {
          std::swap(values[i], values[i + gap]);
          std::swap(slots[i], slots[i + gap]);
          swapped = true;
        }
      }
    }
  }
  return slots;
}

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_REPORTS_SORT_BY_PASSES_H_

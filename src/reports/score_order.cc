#include "reports/score_order.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace fm {

namespace {

// The gaps of the passes for n rows: the smallest power of two above n, then (gap - 1) / 2
// down to 1. For a single row the only gap is 0, whose pass compares the row with itself.
std::vector<size_t> Gaps(size_t n) {
  size_t gap = 1;
  while (n >= gap) gap *= 2;
  std::vector<size_t> gaps;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    if (gap > 0) gaps.push_back(gap);
  }
  return gaps;
}

// A gap's passes touch each chain of rows gap apart (i, i + gap, i + 2 gap ...) alone, and
// swap neighbours of a chain only when they are strictly out of order; repeated until none
// swaps, they leave each chain in the one order that is sorted best first and keeps equal
// rows as they stood. Insertion gives that order directly, moving a row only past rows of a
// strictly lower score, without the repeated passes.
void SortChains(std::span<double> values, std::span<uint32_t> slots, size_t gap) {
  for (size_t i = gap; i < values.size(); ++i) {
    const double value = values[i];
    const uint32_t slot = slots[i];
    size_t j = i;
    for (; j >= gap && values[j - gap] < value; j -= gap) {
      values[j] = values[j - gap];
      slots[j] = slots[j - gap];
    }
    values[j] = value;
    slots[j] = slot;
  }
}

}  // namespace

void SortScores(std::span<double> values, std::span<uint32_t> slots) {
  for (size_t gap : Gaps(values.size())) SortChains(values, slots, gap);
}

// Every row that scores at least the threshold stands above every row that scores less, so
// once a gap has sorted a chain, the chain's rows at or above the threshold fill the chain's
// first places, in their own order from before, whatever the chain's other rows are. Their
// places through all the gaps therefore follow from their own places alone: for each gap,
// gather them chain by chain in place order, order each chain's share best first keeping equal
// scores as they stood, and give them the chain's first places.
bool LeadingScores(std::span<const double> values, size_t k, size_t max_rows,
                   std::vector<uint32_t>* leading) {
  const size_t n = values.size();
  k = std::min(k, n);
  if (k == 0) {
    leading->clear();
    return true;
  }
  // The k best scores seen so far, the lowest of them at the front.
  std::vector<double> best;
  best.reserve(k);
  for (double value : values) {
    if (best.size() < k) {
      best.push_back(value);
      std::push_heap(best.begin(), best.end(), std::greater<double>());
    } else if (value > best.front()) {
      std::pop_heap(best.begin(), best.end(), std::greater<double>());
      best.back() = value;
      std::push_heap(best.begin(), best.end(), std::greater<double>());
    }
  }
  const double threshold = best.front();
  std::vector<LeadingRow> top;
  for (size_t i = 0; i < n; ++i) {
    if (values[i] < threshold) continue;
    if (top.size() == max_rows) return false;
    top.push_back({i, values[i], static_cast<uint32_t>(i)});
  }
  *leading = OrderLeadingRows(std::move(top), n);
  return true;
}

std::vector<uint32_t> OrderLeadingRows(std::vector<LeadingRow> top, size_t n) {
  for (size_t gap : Gaps(n)) {
    std::sort(top.begin(), top.end(), [gap](const LeadingRow& a, const LeadingRow& b) {
      const size_t ca = a.place % gap, cb = b.place % gap;
      return ca != cb ? ca < cb : a.place < b.place;
    });
    for (auto chain = top.begin(); chain != top.end();) {
      const size_t first = chain->place % gap;
      auto end = std::find_if(chain, top.end(),
                              [&](const LeadingRow& p) { return p.place % gap != first; });
      std::stable_sort(chain, end,
                       [](const LeadingRow& a, const LeadingRow& b) { return a.value > b.value; });
      size_t place = first;
      for (auto p = chain; p != end; ++p, place += gap) p->place = place;
      chain = end;
    }
  }
  std::sort(top.begin(), top.end(),
            [](const LeadingRow& a, const LeadingRow& b) { return a.place < b.place; });
  std::vector<uint32_t> leading;
  leading.reserve(top.size());
  for (const LeadingRow& p : top) leading.push_back(p.slot);
  return leading;
}

}  // namespace fm

#include "reports/score_order.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sort_by_passes.h"

namespace fm {
namespace {

using test::OrderByPasses;

// Lists of a few values, most of them shared by many rows; sometimes a few rare high ones
// on top, so that the first rows are a handful among many.
std::vector<double> TieHeavy(std::mt19937& random, size_t n) {
  const double common[] = {0, 5, 5, 10, 10, 10, 7, -3, 10.5, 0};
  std::vector<double> values(n);
  const bool rare_top = random() % 2 == 0;
  for (double& v : values) {
    v = common[random() % std::size(common)];
    if (rare_top && random() % 50 == 0) v = 100 + static_cast<double>(random() % 4);
  }
  return values;
}

std::vector<size_t> Sizes(std::mt19937& random) {
  std::vector<size_t> sizes = {0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 63, 64, 65, 1000, 4095};
  for (int i = 0; i < 40; ++i) sizes.push_back(random() % 600);
  return sizes;
}

TEST(ScoreOrderTest, SortScoresGivesThePassesOrder) {
  std::mt19937 random(1996);
  for (size_t n : Sizes(random)) {
    std::vector<double> values = TieHeavy(random, n);
    const std::vector<uint32_t> want = OrderByPasses(values);
    std::vector<uint32_t> slots(n);
    for (size_t i = 0; i < n; ++i) slots[i] = static_cast<uint32_t>(i);
    SortScores(values, slots);
    ASSERT_EQ(slots, want) << n << " rows";
    for (size_t i = 1; i < n; ++i) ASSERT_GE(values[i - 1], values[i]) << n << " rows";
  }
}

TEST(ScoreOrderTest, LeadingRowsAreTheFirstRowsOfThePassesOrder) {
  std::mt19937 random(2026);
  for (size_t n : Sizes(random)) {
    const std::vector<double> values = TieHeavy(random, n);
    const std::vector<uint32_t> all = OrderByPasses(values);
    for (size_t k : {size_t{1}, size_t{2}, size_t{15}, size_t{18}, size_t{36}, n / 2, n, n + 5}) {
      std::vector<uint32_t> leading = {99};
      ASSERT_TRUE(LeadingScores(values, k, n, &leading)) << n << " rows, " << k;
      const size_t want_rows = std::min(k, n);
      ASSERT_GE(leading.size(), want_rows) << n << " rows, " << k;
      ASSERT_LE(leading.size(), n);
      const std::vector<uint32_t> first(all.begin(), all.begin() + leading.size());
      ASSERT_EQ(leading, first) << n << " rows, the first " << k;
      // Every row that scores at least the k-th best is among them, and no other.
      if (want_rows > 0) {
        const double cut = values[all[want_rows - 1]];
        size_t reach = 0;
        for (double v : values) reach += v >= cut ? 1 : 0;
        EXPECT_EQ(leading.size(), reach) << n << " rows, " << k;
      }
    }
  }
}

TEST(ScoreOrderTest, LeadingRowsGiveWayWhenTooManyReachTheCut) {
  struct Case {
    std::vector<double> values;
    size_t k, max_rows;
    bool worked_out;
  };
  const Case cases[] = {
      {{5, 5, 5, 5, 9}, 2, 4, false},  // 9 and every 5 reach the second best
      {{5, 5, 5, 5, 9}, 2, 5, true},
      {{5, 5, 5, 5, 9}, 1, 1, true},  // 9 alone
      {{}, 3, 0, true},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> leading = {7};
    EXPECT_EQ(LeadingScores(c.values, c.k, c.max_rows, &leading), c.worked_out);
    if (!c.worked_out) {
      EXPECT_EQ(leading, std::vector<uint32_t>{7}) << "left as it was";
    }
  }
}

}  // namespace
}  // namespace fm

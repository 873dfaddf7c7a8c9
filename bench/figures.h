// What the whole-process benchmark programs print: each figure on a line of its own,
// "figure NAME VALUE UNIT", which scripts/bench.sh sets beside its target; and the median and
// mean of repeated measurements.
#ifndef FIELDMARK_BENCH_FIGURES_H_
#define FIELDMARK_BENCH_FIGURES_H_

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace fm::bench {

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

inline void PrintFigure(const std::string& name, double value, const char* unit) {
  std::printf("figure %s %.3f %s\n", name.c_str(), value, unit);
  std::fflush(stdout);
}

}  // namespace fm::bench

#endif  // FIELDMARK_BENCH_FIGURES_H_

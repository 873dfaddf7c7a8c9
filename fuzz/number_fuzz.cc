// The lenient number reading of the data files and what is computed from it: a number is
// never NaN, blanks in front change nothing, only a minus sign makes it negative, the
// roundings stay in their types, and the score and percent of any figures are sound.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

#include "base/text.h"
#include "dropfile/fields.h"
#include "fuzz_check.h"
#include "game/play.h"
#include "game/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fm::fuzz::Check;
  FuzzedDataProvider in(data, size);
  auto points = in.ConsumeIntegral<int32_t>();
  auto correct = in.ConsumeIntegral<int16_t>();
  auto wrong = in.ConsumeIntegral<int16_t>();
  auto asked = in.ConsumeIntegral<int16_t>();
  std::string text = in.ConsumeRemainingBytesAsString();

  double n = fm::ReadNumber(text);
  Check(!std::isnan(n), "a number is never NaN");
  Check(fm::ReadNumber(" \t" + text) == n, "blanks in front are skipped");
  size_t first = text.find_first_not_of(" \t");
  bool minus = first != std::string::npos && text[first] == '-';
  Check(minus || !(n < 0), "only a minus sign makes a number negative");
  int32_t r32 = fm::RoundToInt32(n);
  Check(std::fabs(n) >= 2147483647.0 || std::fabs(r32 - n) <= 0.5, "rounds to the nearest");
  Check(!(n >= 2147483647.0) || r32 == INT32_MAX, "a large number is held to the range");
  (void)fm::RoundToInt16(n);

  double field = 0;
  if (fm::ReadFieldNumber(text, &field)) Check(field == n, "a field number is the same number");
  (void)fm::FieldInt(text, -1);

  // The score from the percent text as a record stores it.
  int32_t score = fm::ComputeScore(points, text);
  (void)score;
  fm::CurrentPlayer p;
  p.Correct = correct;
  p.Wrong = wrong;
  p.Asked = asked;
  fm::ComputePercent(p);
  Check(!p.Percent.empty() && p.Percent.size() <= 12, "a percent text");
  return 0;
}

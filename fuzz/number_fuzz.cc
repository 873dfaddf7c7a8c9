// The three readings of a number and what is computed from them: a lenient number is never
// NaN, blanks in front change nothing, only a minus sign makes it negative, a strict number
// reads the same leniently, a plain one is written back as it was, the roundings stay in
// their types, and the score and percent of any figures are sound.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cmath>

#include "base/text.h"
#include "fuzz_check.h"
#include "game/records.h"
#include "game/scoring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fm::fuzz::Check;
  FuzzedDataProvider in(data, size);
  auto points = in.ConsumeIntegral<int32_t>();
  auto correct = in.ConsumeIntegral<int16_t>();
  auto wrong = in.ConsumeIntegral<int16_t>();
  auto asked = in.ConsumeIntegral<int16_t>();
  std::string text = in.ConsumeRemainingBytesAsString();

  double n = fm::LeadingNumber(text);
  Check(!std::isnan(n), "a number is never NaN");
  Check(fm::LeadingNumber(" \t" + text) == n, "blanks in front are skipped");
  size_t first = text.find_first_not_of(" \t");
  bool minus = first != std::string::npos && text[first] == '-';
  Check(minus || !(n < 0), "only a minus sign makes a number negative");
  int32_t r32 = fm::RoundToInt32(n);
  Check(std::fabs(n) >= 2147483647.0 || std::fabs(r32 - n) <= 0.5, "rounds to the nearest");
  Check(!(n >= 2147483647.0) || r32 == INT32_MAX, "a large number is held to the range");
  (void)fm::RoundToInt16(n);

  double field = 0;
  if (fm::FindLeadingNumber(text, &field)) Check(field == n, "a field number is the same number");
  (void)fm::LeadingWholeNumber(text, -1);
  int whole = 0;
  if (fm::ReadWholeNumber(text, INT_MIN, INT_MAX, &whole))
    Check(n == whole, "a strict number reads the same leniently");
  int plain = 0;
  if (fm::ReadPlainNumber(text, INT_MIN, INT_MAX, &plain))
    Check(fm::NumberText(plain) == text, "a plain number is written back as it was");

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

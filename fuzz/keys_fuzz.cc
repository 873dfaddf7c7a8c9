// The caller's bytes as keys: any bytes, cut anywhere and arriving at any times, give only
// keys the game knows (characters 1-255 but LF and DEL, or the named specials), never more
// keys than bytes, and a bounded parameter buffer; bytes that arrive at once decode the same
// however they are cut; the UTF-8 reading does not depend on the cuts either.
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "base/cp437.h"
#include "door/keys.h"
#include "fuzz_check.h"

namespace fm {
namespace {

using fuzz::Check;

void CheckKey(int k) {
  bool character = k >= 1 && k <= 255 && k != '\n' && k != 0x7F;
  bool special = k >= kKeySequence && k < kKeyAlt + 256;
  Check(character || special, "a key the game knows");
}

std::vector<int> Drain(KeyDecoder& d, int64_t now) {
  std::vector<int> keys;
  for (int k = NextKey(d, now); k != kKeyNone; k = NextKey(d, now)) keys.push_back(k);
  return keys;
}

// Steps of feeding, taking keys, dropping them and taking a cursor report, at times that
// move forward by what the input says.
void RunSteps(FuzzedDataProvider& in) {
  KeyDecoder d;
  int64_t now = 0;
  size_t fed = 0, taken = 0;
  while (in.remaining_bytes() > 0) {
    now += in.ConsumeIntegralInRange<int64_t>(0, 2 * kSequenceWindowMs);
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0: {
        std::string bytes = in.ConsumeRandomLengthString(64);
        FeedKeys(d, bytes, now);
        fed += bytes.size();
        break;
      }
      case 1:
        for (int k : Drain(d, now)) {
          CheckKey(k);
          ++taken;
        }
        break;
      case 2:
        taken += d.keys.size();
        DropKeys(d);
        break;
      case 3:
        if (TakeCursorReport(d)) ++taken;
        break;
    }
    Check(d.params.size() <= 32, "the parameter buffer is bounded");
    int64_t wait = SequenceWaitMs(d, now);
    Check(wait >= -1 && wait <= kSequenceWindowMs, "the sequence wait is within the window");
    Check(taken + d.keys.size() <= fed, "never more keys than bytes");
  }
  now += kSequenceWindowMs;
  for (int k : Drain(d, now)) CheckKey(k);
  Check(d.state == KeyDecoder::State::kGround, "a half-read sequence is given up in time");
}

// The same bytes at one moment, whole and in pieces.
void CheckCuts(FuzzedDataProvider& in) {
  std::vector<std::string> pieces;
  std::string whole;
  while (in.remaining_bytes() > 0) {
    pieces.push_back(in.ConsumeRandomLengthString(32));
    whole += pieces.back();
  }
  KeyDecoder one, many;
  FeedKeys(one, whole, 0);
  for (const std::string& p : pieces) FeedKeys(many, p, 0);
  Check(Drain(one, kSequenceWindowMs) == Drain(many, kSequenceWindowMs),
        "bytes decode the same however they are cut");

  Utf8Input u1, u2;
  std::string text1 = Utf8ToCp437(u1, whole);
  std::string text2;
  for (const std::string& p : pieces) text2 += Utf8ToCp437(u2, p);
  Check(text1 == text2 && u1.partial == u2.partial, "UTF-8 reads the same however it is cut");
  Check(text1.size() <= whole.size(), "UTF-8 never grows");
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool())
    fm::CheckCuts(in);
  else
    fm::RunSteps(in);
  return 0;
}

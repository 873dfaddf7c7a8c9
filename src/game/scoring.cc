#include "game/scoring.h"

#include "base/text.h"

namespace fm {

void ComputePercent(CurrentPlayer& p) {
  if (p.Wrong == 0) {
    p.Percent = "100";
    return;
  }
  // A damaged record can count wrong answers with none asked; that is no share at all.
  int32_t percent = 0;
  if (p.Asked != 0) {
    float ratio = static_cast<float>(p.Correct) / static_cast<float>(p.Asked);
    percent = RoundToInt32(static_cast<double>(ratio) * 100.0);
  }
  p.Percent = NumberText(percent) + " ";
}

int32_t ComputeScore(int32_t points, std::string_view percent) {
  float share = static_cast<float>(LeadingNumber(percent)) / 100.0f;
  float score = static_cast<float>(points) * share;
  return RoundToInt32(static_cast<double>(score));
}

bool IsRightAnswer(std::string_view key, std::string_view right_answer) {
  return Upper(Trim(key)) == Upper(Trim(right_answer));
}

void CountAnswer(bool right, CurrentPlayer& p) {
  if (right) {
    p.Points += kPointsPerAnswer;
    ++p.Correct;
  } else {
    ++p.Wrong;
  }
  ComputePercent(p);
  p.Score = ComputeScore(p.Points, p.Percent);
}

}  // namespace fm

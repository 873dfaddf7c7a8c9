// Scoring an answer: the verdict, the points it earns, and the percent and score that follow
// from the caller's figures. Pure: the figures in, the figures and the verdict out.
#ifndef FIELDMARK_GAME_SCORING_H_
#define FIELDMARK_GAME_SCORING_H_

#include <cstdint>
#include <string_view>

#include "game/records.h"

namespace fm {

inline constexpr int32_t kPointsPerAnswer = 500;

// Percent text from Correct, Wrong and Asked.
void ComputePercent(CurrentPlayer& p);
// Points times the percent text, through the single-precision steps the scores were always
// kept with.
int32_t ComputeScore(int32_t points, std::string_view percent);

// True when key is the question's right answer, blanks and case aside.
bool IsRightAnswer(std::string_view key, std::string_view right_answer);
// Counts a verdict in p's figures (points and Correct, or Wrong) and works out the percent
// and score anew.
void CountAnswer(bool right, CurrentPlayer& p);

}  // namespace fm

#endif  // FIELDMARK_GAME_SCORING_H_

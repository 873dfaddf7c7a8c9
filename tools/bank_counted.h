// The counted-answer warning: a question that yields its own right answer.
//
// - By counting: the answer is a figure and the text holds a span of years ("from 1967 to
//   1973", "1959 through 1966", "1990-1993") with a word that asks for a run ("straight",
//   "consecutive", "in a row", "how many"), and the span's length (both ends counted, or the
//   difference) is the answer.
// - By a word: a distinctive word of the answer is in the question ("catch" in "... so he
//   may catch the ball?" with "Fair catch"), or ends a word of the answer ("backs" in
//   "Cornerbacks"), while no other choice holds a word of the question.
#ifndef FIELDMARK_TOOLS_BANK_COUNTED_H_
#define FIELDMARK_TOOLS_BANK_COUNTED_H_

#include <vector>

#include "install/bank_source.h"

namespace fm::sysop {

void CheckCountedAnswer(const BankQuestion& q, std::vector<Diagnostic>* out);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_BANK_COUNTED_H_

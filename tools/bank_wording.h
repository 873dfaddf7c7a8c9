// Warnings about a bank's wording, which the format alone cannot see:
//
// - giveaway: a question's text names another question's right answer (the whole answer, or
//   the last word of a name, such as a surname) and the two texts share rarer words besides
//   (a year, a name, a term that few questions use), so that a caller who meets both is told
//   the answer. Answers that are only numbers are not compared: numbers turn up everywhere.
// - split: the line break falls inside a run of capitalised words ("Super" / "Bowl"); the
//   warning suggests the break before the run.
// - article: the question ends with "a?" or "an?" and only one choice fits that article.
//
// Heuristics: they warn, never refuse, and a question whose source allows a check
// (BankQuestion::allowed) is let off it.
#ifndef FIELDMARK_TOOLS_BANK_WORDING_H_
#define FIELDMARK_TOOLS_BANK_WORDING_H_

#include "tools/bank_source.h"

namespace fm::sysop {

// Adds the warnings, each at its question's place, and sorts the diagnostics again.
void CheckWording(BankContents* bank);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_BANK_WORDING_H_

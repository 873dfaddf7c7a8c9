// The high-score table: every player but the Owner, best score first, 18 to a page.
#ifndef FIELDMARK_REPORTS_SCORE_LIST_H_
#define FIELDMARK_REPORTS_SCORE_LIST_H_

#include <string>
#include <vector>

#include "game/records.h"

namespace fm {

struct Visit;

// The 75-character row of a player, built from the fields as stored less any control byte.
std::string ScoreRow(const PlayerRecord& r);
std::string ScoreRow(const PlayerFields& r);
// Fills v.ScoreList and v.ScoresFound from PLAYERS.DAT and sorts it; shows the no-scores
// notice unless v.QuietLoad is "Y".
void LoadScoreList(Visit& v);
// Best first, by the exact sequence of diminishing-gap passes (equal scores keep the order
// those passes give them).
void SortScoreList(std::vector<std::string>& rows);
void ShowScoreList(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_REPORTS_SCORE_LIST_H_

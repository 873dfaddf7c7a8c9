// The scores for a BBS's web site, from a ScoreTable: a JSON document of every player and
// every tenure, and one standalone HTML page of the top 15 and the Owner history that looks
// like the ANSI bulletin. Text from the data files is CP437, given as UTF-8 without its
// control bytes; in the page every character of it is escaped.
#ifndef FIELDMARK_TOOLS_SCORE_FORMATS_H_
#define FIELDMARK_TOOLS_SCORE_FORMATS_H_

#include <string>

#include "tools/score_table.h"

namespace fm::sysop {

// {"players": [...], "owners": [...]}: players in the table's order, each with place, name,
// team, title, points, percent, score, last_played and owner; tenures newest first, each
// with name, team, points, percent, score, since, days (null for the current tenure) and
// current. No "<" appears as such (it is written \u003c), so that the document can stand
// inside an HTML script block.
std::string ScoresJson(const ScoreTable& table);

// The page: no script, no outside resource, colours as the bulletin's.
std::string ScoresHtml(const ScoreTable& table);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_SCORE_FORMATS_H_

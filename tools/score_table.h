// The high-score table and the Owner history as the door has them, for the sysop's scores
// command: read with the door's own record access (the same shared locks, so safe while
// nodes play), the players in the H screen's order, the top 15 as the ANSI bulletin shows
// them. Nothing is created or written: a data file not there yet reads as empty.
#ifndef FIELDMARK_TOOLS_SCORE_TABLE_H_
#define FIELDMARK_TOOLS_SCORE_TABLE_H_

#include <string>
#include <vector>

#include "game/records.h"
#include "game/settings.h"

namespace fm::sysop {

struct ScorePlayer {
  PlayerRecord record;
  bool owner = false;
};

struct ScoreTable {
  // The Owner first when there is one (the bulletins' number 1), then every other player in
  // the order of the H screen.
  std::vector<ScorePlayer> players;
  // Every tenure, newest first as the Owner's list shows them.
  std::vector<OwnerRecord> owners;
  // HIGH15.ANS as the door would write it from these files now (CP437 with ANSI colours).
  std::string ansi_bulletin;
};

// Reads PLAYERS.DAT and OWNRLIST.DAT named by settings from the door's directory dir. A data
// directory that does not exist throws SysopError.
ScoreTable ReadScoreTable(const std::string& dir, const Settings& settings);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_SCORE_TABLE_H_

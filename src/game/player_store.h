// The player store: the caller's record in PLAYERS.DAT, found by name at start-up and written
// back at fixed moments of play.
#ifndef FIELDMARK_GAME_PLAYER_STORE_H_
#define FIELDMARK_GAME_PLAYER_STORE_H_

#include <string>
#include <string_view>

#include "game/records.h"

namespace fm {

struct Visit;

// Finds the caller by CallerName or, for a new caller, shows the new-player panel and reads
// the team name. Returns false when a new caller gave an empty team name (the visit then
// ends through the quit path, with no record written).
bool LoadPlayer(Visit& v);
// Writes the caller's record; nothing when Points is 0. A new player's record number is
// taken at the end of the file, under its lock, at the first write.
void SavePlayer(Visit& v);
// A name as names are compared: cut to the 30 characters of the Name field, trimmed of blanks
// and upper-cased, so that a long BBS name finds the record it was stored in.
std::string PlayerNameKey(std::string_view name);

}  // namespace fm

#endif  // FIELDMARK_GAME_PLAYER_STORE_H_

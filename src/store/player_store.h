// The player store: the caller's record in PLAYERS.DAT, found by name at start-up and written
// back at fixed moments of play.
#ifndef FIELDMARK_STORE_PLAYER_STORE_H_
#define FIELDMARK_STORE_PLAYER_STORE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/records.h"

namespace fm {

struct Visit;

// Holds the caller's name (as names are compared) for the rest of the visit, so that the same
// caller starting the door on another node meanwhile is turned away. False when another door
// holds it now; nothing is written then. Needs the data-file names.
bool HoldCallerName(Visit& v);
// Finds the caller's record by CallerName and takes its figures into v.player: true. For a
// new caller, false, with v.player a new player's figures (no team yet).
bool FindCallerRecord(Visit& v);
// The caller's record as SavePlayer writes it.
std::string PlayerRecordBytes(const Visit& v);
// Writes the caller's record; nothing when Points is 0. A new player's record number is
// taken at the end of the file, under its lock, at the first write.
void SavePlayer(Visit& v);
// A name as names are compared: made safe as a caller's name is (control bytes removed,
// trimmed, cut to the 30 characters of the Name field) and upper-cased, so that a long BBS
// name finds the record it was stored in, and a record written with control bytes in its
// name before names were cleaned is still found by the cleaned name.
std::string PlayerNameKey(std::string_view name);
// PlayerNameKey(name) == key, without making name's key: the test a scan of the whole file
// makes once a record, which must not cost an allocation each time.
bool HasNameKey(std::string_view name, std::string_view key);
// Calls found(n, record) for every record of the PLAYERS.DAT at path whose name has the key
// of caller, in file order, until it returns false: the door's own lookup (whose first match
// is the caller's record), reading the file a block at a time. The file must exist.
void ScanPlayersNamed(const std::string& path, std::string_view caller, int place,
                      const std::function<bool(int64_t n, std::string_view record)>& found);

}  // namespace fm

#endif  // FIELDMARK_STORE_PLAYER_STORE_H_

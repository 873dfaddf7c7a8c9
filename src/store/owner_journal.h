// What an Owner change's journal (OWNRJRNL.DAT) must hold to be replayed. Its checksum only
// tells a journal cut short or damaged from a whole one; anyone who may write the data folder
// can compute it. So before a replay every record is read as the door reads its file and
// must hold what the door writes, and the files as the journal would leave them must hold
// at most one Owner and one running tenure, of the same player.
#ifndef FIELDMARK_STORE_OWNER_JOURNAL_H_
#define FIELDMARK_STORE_OWNER_JOURNAL_H_

#include <cstddef>
#include <string>
#include <vector>

#include "base/record_journal.h"

namespace fm {

// The files an ownership journal writes, in the order its writes name them.
inline constexpr size_t kJournalPlayers = 0;
inline constexpr size_t kJournalOwners = 1;

// "" when writes are a change the door could have made to the PLAYERS.DAT at player_file and
// the OWNRLIST.DAT at owner_file; else what is wrong, for the log:
// - a player record rewrites a record of the file (never a new one, which the door appends
//   before it writes the journal) and keeps that record's player; a tenure rewrites one of
//   the same player or is the one new tenure, just past the last;
// - every field as the door writes it: no control byte, numbers as digits, a percent of at
//   most 100, the Owner flag "Y" or "N", a title of the ladder, dates MM-DD-YYYY that exist,
//   the days of a tenure "C" or a number, a name;
// - afterwards at most one player flagged Owner and at most one running tenure, and when
//   there are both, of the same player.
std::string OwnerJournalFault(const std::string& player_file, const std::string& owner_file,
                              const std::vector<RecordWrite>& writes);

}  // namespace fm

#endif  // FIELDMARK_STORE_OWNER_JOURNAL_H_

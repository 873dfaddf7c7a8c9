// Ownership of the team: the Owner lookup, the takeover test and hand-over, the Owner's fall,
// and the tenures of OWNRLIST.DAT.
#ifndef FIELDMARK_GAME_OWNERSHIP_H_
#define FIELDMARK_GAME_OWNERSHIP_H_

namespace fm {

struct Visit;

// Fills v.owner and v.OwnerExists from the first record flagged "Y".
void FindOwner(Visit& v);
// Sets v.TookOver when the caller takes the team.
void CheckTakeover(Visit& v);
// After an answer that won the team: tenures, saves, the new-Owner plaque.
void RunTakeover(Visit& v);
// The Owner fell out of the top band (inside UpdateTitle).
void RunOwnerFall(Visit& v);
void CloseTenure(Visit& v);
void OpenTenure(Visit& v);
void UpdateTenure(Visit& v);
void UpdateOwnerRecords(Visit& v);
void DemotePreviousOwner(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_GAME_OWNERSHIP_H_

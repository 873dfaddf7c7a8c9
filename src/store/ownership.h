// Ownership of the team in the files: the Owner lookup, the takeover test and hand-over, the
// Owner's fall, and the tenures of OWNRLIST.DAT.
#ifndef FIELDMARK_STORE_OWNERSHIP_H_
#define FIELDMARK_STORE_OWNERSHIP_H_

namespace fm {

struct Visit;

// Finishes an Owner change that a kill cut short, if the journal shows one; called before the
// caller's player is loaded. Every ownership step does the same when it takes the lock.
void RepairOwnership(Visit& v);

// Fills v.owner and v.OwnerExists from the first record flagged "Y".
void FindOwner(Visit& v);
// Sets v.TookOver when the caller takes the team from the Owner as PLAYERS.DAT holds it now
// (v.owner is found again), and then hands the team over in the files (the Owner's tenure
// closed, the caller's opened, the caller saved as Owner, the Owner demoted) as one change
// that a kill leaves made whole or not at all; RESET.DAT is marked "K" after it.
void CheckTakeover(Visit& v);
// SavePlayer, and with owner_records the tenure and the demotion after it, under the
// ownership lock.
// With several nodes, another node may have taken the team from this caller meanwhile and
// demoted the stored record: that record then stands, nothing is written, and the caller has
// lost the team for the rest of the visit, as after a fall.
void SaveIfStillOwner(Visit& v, bool owner_records);
// The Owner fell out of the top band (inside UpdateTitle): RESET.DAT marked, then the tenure
// closed and the record demoted as one change, all or nothing.
void RunOwnerFall(Visit& v);
// The current tenure's figures from the standing Owner's (nothing after a takeover or a fall
// this visit); one of SaveIfStillOwner's steps, public for its test.
void UpdateTenure(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_STORE_OWNERSHIP_H_

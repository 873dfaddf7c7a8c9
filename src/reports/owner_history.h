// The Owner's list: the current Owner or why there is none, and every tenure, newest first.
#ifndef FIELDMARK_REPORTS_OWNER_HISTORY_H_
#define FIELDMARK_REPORTS_OWNER_HISTORY_H_

namespace fm {

struct Visit;

// Fills v.OwnerHistory (oldest tenure first) and v.NoOwnersYet from OWNRLIST.DAT, showing
// nothing; the sysop tool reads the history this way.
void ReadOwnerHistory(Visit& v);
// ReadOwnerHistory, then the nobody-yet notice when no one has owned the team.
void LoadOwnerHistory(Visit& v);
void ShowOwnerHistory(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_REPORTS_OWNER_HISTORY_H_

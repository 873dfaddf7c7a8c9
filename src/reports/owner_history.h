// The Owner's list: the current Owner or why there is none, and every tenure, newest first.
#ifndef FIELDMARK_REPORTS_OWNER_HISTORY_H_
#define FIELDMARK_REPORTS_OWNER_HISTORY_H_

#include <cstddef>

namespace fm {

// The newest tenures kept: some 1,400 pages of the list, far more than a board ever has.
inline constexpr size_t kMaxOwnerHistory = 20'000;

struct Visit;

// Fills v.OwnerHistory (oldest tenure first; the newest kMaxOwnerHistory when there are more)
// and v.NoOwnersYet from OWNRLIST.DAT, showing nothing; records of nothing but NUL and
// blank bytes are passed over. The sysop tool reads the history this way.
void ReadOwnerHistory(Visit& v);
// ReadOwnerHistory, then the nobody-yet notice when no one has owned the team.
void LoadOwnerHistory(Visit& v);
void ShowOwnerHistory(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_REPORTS_OWNER_HISTORY_H_

// The Owner's list: the current Owner or why there is none, and every tenure, newest first.
#ifndef FIELDMARK_REPORTS_OWNER_HISTORY_H_
#define FIELDMARK_REPORTS_OWNER_HISTORY_H_

namespace fm {

struct Visit;

void LoadOwnerHistory(Visit& v);
void ShowOwnerHistory(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_REPORTS_OWNER_HISTORY_H_

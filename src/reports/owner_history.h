// The Owner's list: the current Owner or why there is none, and every tenure, newest first.
#ifndef FIELDMARK_REPORTS_OWNER_HISTORY_H_
#define FIELDMARK_REPORTS_OWNER_HISTORY_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/records.h"
#include "store/reset_mark.h"

namespace fm {

// The newest tenures kept: some 1,400 pages of the list, far more than a board ever has.
inline constexpr size_t kMaxOwnerHistory = 20'000;

struct Door;

// The tenures of OWNRLIST.DAT at owner_file, oldest first (the newest kMaxOwnerHistory when
// there are more); none when nobody has owned the team or the file is not there. Records of
// nothing but NUL and blank bytes are passed over. Shows nothing.
std::vector<OwnerRecord> ReadOwnerHistory(const std::string& owner_file);
// The notice for a history with no tenure: shown for three pause units, then blanked.
void ShowNobodyYet(Door& d);
// The list's screens, a page at a time: owner's name on the status line, or, without an
// Owner, what reset_mark (RESET.DAT's) says became of the team; then history newest first.
void ShowOwnerHistory(Door& d, const std::optional<OwnerSnapshot>& owner,
                      const std::vector<OwnerRecord>& history, OwnershipChange reset_mark);

}  // namespace fm

#endif  // FIELDMARK_REPORTS_OWNER_HISTORY_H_

#include "reports/owner_history.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_file.h"
#include "base/text.h"
#include "door/door.h"
#include "door/flash_message.h"
#include "game/records.h"
#include "reports/pager.h"
#include "screens/places.h"
#include "screens/screens.h"
#include "store/ownership.h"
#include "store/reset_mark.h"
#include "store/visit_state.h"

namespace fm {

namespace {

constexpr int kPlaceLoadOwnerHistory = 3101;
constexpr PageBand kOwnerBand{kOwnerListFirstRow, kOwnerListRows};

constexpr const char* kNobodyYet = "Nobody has ever been an Owner.  Will you be the first?";

void DrawStatusLine(Visit& v) {
  auto status = [&](const std::string& text, int col) {
    PrintAt(v.door, text, {.fg = kOwnerStatusFg, .bg = kOwnerStatusBg},
            {.row = kOwnerStatusRow, .col = col, .newline = true});
  };
  if (!v.OwnerExists && v.ResetMark == OwnershipChange::kSysopReset) {
    status("Sysop has reset the scores.", kOwnerStatusNoteCol);
  } else if (!v.OwnerExists && v.ResetMark == OwnershipChange::kFall) {
    status("Owner has lost the title.", kOwnerStatusNoteCol);
  } else {
    status(v.OwnerExists ? SafeCallerName(v.owner.record.Name) : "", kOwnerStatusCol);
  }
}

// The fields as stored, less any control byte a damaged file holds (blanks take its place at
// the field's end, so that the field still covers the page drawn before).
void DrawTenure(Door& d, const OwnerRecord& r, int row) {
  auto field = [&](const std::string& text, int col) {
    PrintAt(d, FitPrintable(text, text.size()), {.fg = kOwnerListFg},
            {.row = row, .col = col, .newline = true});
  };
  field(FitField(r.Name, kOwnerListNameWidth), kOwnerListNameCol);
  field(r.Since, kOwnerListAcquiredCol);
  field(r.Days, kOwnerListDaysCol);
  field(r.Percent + "%", kOwnerListPercentCol);
  field(r.Score, kOwnerListScoreCol);
  field(FitField(r.Team, kOwnerListTeamWidth), kOwnerListTeamCol);
}

}  // namespace

void ReadOwnerHistory(Visit& v) {
  std::vector<OwnerRecord>& kept = v.OwnerHistory;
  kept.clear();
  {
    RecordFile f(v.OwnerFile, kOwnerRecordLength, kPlaceLoadOwnerHistory);
    f.Scan([&](int64_t, std::string_view record) {
      if (IsBlankRecord(record)) return true;
      // The oldest go once twice the bound are held, so that each is moved about once.
      if (kept.size() == 2 * kMaxOwnerHistory)
        kept.erase(kept.begin(), kept.begin() + kMaxOwnerHistory);
      kept.push_back(ParseOwnerRecord(record));
      return true;
    });
  }
  if (kept.size() > kMaxOwnerHistory)
    kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(kMaxOwnerHistory));
  v.NoOwnersYet = kept.empty();
}

void LoadOwnerHistory(Visit& v) {
  ReadOwnerHistory(v);
  if (v.NoOwnersYet)
    FlashMessage(v.door, kNobodyYet, {.fg = kOwnerListFg},
                 {.row = kOwnerNobodyRow, .col = kOwnerNobodyCol, .newline = true}, 3);
}

void ShowOwnerHistory(Visit& v) {
  FindOwner(v);
  LoadOwnerHistory(v);
  v.ResetMark = ReadResetMark(v);
  if (v.NoOwnersYet) return;

  Door& d = v.door;
  ClearScreen(d, 0);
  DrawOwnerListFrame(d);
  DrawStatusLine(v);
  const size_t count = v.OwnerHistory.size();
  auto draw = [&](size_t i, int row) { DrawTenure(d, v.OwnerHistory[count - 1 - i], row); };
  auto blank = [&](int row) {
    PrintAt(d, std::string(kScreenCols, ' '), {.fg = kOwnerListFg},
            {.row = row, .col = kOwnerListNameCol, .newline = true});
  };
  if (ShowPages(d, count, kOwnerBand, draw, blank)) PauseForEnter(d);
}

}  // namespace fm

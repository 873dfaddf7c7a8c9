#include "reports/owner_history.h"

#include <string>

#include "base/record_file.h"
#include "base/text.h"
#include "door/door.h"
#include "game/ownership.h"
#include "game/reset_mark.h"
#include "game/visit_state.h"
#include "reports/pager.h"
#include "screens/screens.h"

namespace fm {

namespace {

constexpr int kPlaceLoadOwnerHistory = 3101;
constexpr int kRowColour = 13;
constexpr int kStatusFg = 14;
constexpr int kStatusBg = 7;
constexpr int kStatusRow = 3;
constexpr PageBand kOwnerBand{8, 14};
// The Team field would run two columns past the screen's edge and wrap onto the row below.
constexpr size_t kTeamShown = 23;
constexpr int kScreenWidth = 80;

constexpr const char* kNobodyYet = "Nobody has ever been an Owner.  Will you be the first?";

void ShowNobodyYet(Door& d) {
  PrintAt(d, kNobodyYet, kRowColour, 0, 0, 0, 22, 13, 1, 0, 0, 0);
  Pause(d, 3);
  PrintAt(d, std::string(std::string_view(kNobodyYet).size(), ' '), kRowColour, 0, 0, 0, 22, 13, 1,
          0, 0, 0);
}

void DrawStatusLine(Visit& v) {
  const std::string mark = Upper(Trim(v.ResetMark));
  if (v.OwnerExists != "Y" && mark == "Y") {
    PrintAt(v.door, "Sysop has reset the scores.", kStatusFg, kStatusBg, 0, 0, kStatusRow, 32, 1, 0,
            0, 0);
  } else if (v.OwnerExists != "Y" && mark == "N") {
    PrintAt(v.door, "Owner has lost the title.", kStatusFg, kStatusBg, 0, 0, kStatusRow, 32, 1, 0,
            0, 0);
  } else {
    std::string name = v.OwnerExists == "Y" ? SafeCallerName(v.owner.record.Name) : "";
    PrintAt(v.door, name, kStatusFg, kStatusBg, 0, 0, kStatusRow, 28, 1, 0, 0, 0);
  }
}

// The fields as stored, less any control byte a damaged file holds (blanks take its place at
// the field's end, so that the field still covers the page drawn before).
void DrawTenure(Door& d, const OwnerRecord& r, int row) {
  auto field = [&](const std::string& text, int col) {
    PrintAt(d, FitPrintable(text, text.size()), kRowColour, 0, 0, 0, row, col, 1, 0, 0, 0);
  };
  field(FitField(r.Name, 27), 1);
  field(r.Since, 29);
  field(r.Days, 40);
  field(r.Percent + "%", 45);
  field(r.Score, 50);
  field(FitField(r.Team, kTeamShown), 58);
}

}  // namespace

void ReadOwnerHistory(Visit& v) {
  v.OwnerHistory.clear();
  {
    RecordFile f(v.OwnerFile, kOwnerRecordLength, kPlaceLoadOwnerHistory);
    const int64_t count = f.Count();
    for (int64_t n = 1; n <= count; ++n) v.OwnerHistory.push_back(ParseOwnerRecord(f.Read(n)));
  }
  v.NoOwnersYet = v.OwnerHistory.empty() ? "Y" : "N";
}

void LoadOwnerHistory(Visit& v) {
  ReadOwnerHistory(v);
  if (v.NoOwnersYet == "Y") ShowNobodyYet(v.door);
}

void ShowOwnerHistory(Visit& v) {
  FindOwner(v);
  LoadOwnerHistory(v);
  v.ResetMark = ReadResetMark(v);
  if (v.NoOwnersYet == "Y") return;

  Door& d = v.door;
  ClearScreen(d, 0);
  DrawOwnerListFrame(d);
  DrawStatusLine(v);
  const size_t count = v.OwnerHistory.size();
  auto draw = [&](size_t i, int row) { DrawTenure(d, v.OwnerHistory[count - 1 - i], row); };
  auto blank = [&](int row) {
    PrintAt(d, std::string(kScreenWidth, ' '), kRowColour, 0, 0, 0, row, 1, 1, 0, 0, 0);
  };
  if (ShowPages(d, count, kOwnerBand, draw, blank)) PauseForEnter(d);
}

}  // namespace fm

// The takeover test and hand-over, the Owner's fall, and the tenures of OWNRLIST.DAT.
#include "game/ownership.h"

#include <string>

#include "base/file_lock.h"
#include "base/record_file.h"
#include "base/text.h"
#include "door/door.h"
#include "game/calendar.h"
#include "game/player_store.h"
#include "game/reset_mark.h"
#include "game/title_ladder.h"
#include "game/visit_state.h"
#include "screens/places.h"
#include "screens/screens.h"

namespace fm {

namespace {

constexpr int kPlaceCloseTenure = 2502;
constexpr int kPlaceOpenTenure = 2503;
constexpr int kPlaceUpdateTenure = 2504;
constexpr int kPlaceDemote = 2505;
constexpr int kPlaceStillOwner = 2506;
constexpr int kPlaceOwnershipLock = 2507;

constexpr std::string_view kCurrentTenure = "C";
constexpr int16_t kOwnerTitleRank = 10;
constexpr std::string_view kYearTooEarly = "Date2Julian: Year is less than 1583";

// Keeps another node's ownership steps out while this node's run: each step opens and closes
// its own files, so the lock is the guard byte of PLAYERS.DAT, held on a descriptor of its own
// for as long as the steps take.
class OwnershipLock {
 public:
  explicit OwnershipLock(const Visit& v) : guard_(v.PlayerFile, kPlaceOwnershipLock) {}

 private:
  FileGuard guard_;
};

bool IsCurrentTenure(const OwnerRecord& r) {
  return Upper(Trim(r.Days)) == kCurrentTenure;
}

// The first record whose tenure is still running, 0 when none is.
int64_t FindCurrentTenure(const RecordFile& f, OwnerRecord* record) {
  int64_t count = f.Count();
  for (int64_t n = 1; n <= count; ++n) {
    *record = ParseOwnerRecord(f.Read(n));
    if (IsCurrentTenure(*record)) return n;
  }
  return 0;
}

// Days from since to today; a tenure of less than a day, or one whose date is damaged, counts
// as one day.
int32_t TenureDays(Visit& v, const std::string& since) {
  int32_t today = 0, began = 0;
  if (!Date2Julian(Today(v), &today) || !Date2Julian(since, &began)) {
    SysopNotice(v.door, kYearTooEarly);
    return 1;
  }
  int32_t days = today - began;
  return days == 0 ? 1 : days;
}

void UpdateOwnerRecordsHeld(Visit& v) {
  UpdateTenure(v);
  if (v.OwnerExists == "Y" && (v.TookOver == "Y" || v.LostOwnership == "Y")) DemotePreviousOwner(v);
}

bool BeatsOwner(const Visit& v) {
  if (v.OwnerExists != "Y") return true;
  return SafeCallerName(v.owner.record.Name) != SafeCallerName(v.door.CallerName) &&
         static_cast<double>(v.player.Score) > LeadingNumber(v.owner.record.Score);
}

// True when the caller, an Owner in memory, no longer holds the team in PLAYERS.DAT: another
// node's takeover has demoted the stored record while this caller played. The caller then
// loses the team as at a fall (the menu refuses further plays) and the demoted record is what
// PLAYERS.DAT keeps. Called under the ownership lock.
bool LostToAnotherNode(Visit& v) {
  if (v.player.OwnerFlag != "Y" || v.player.RecordNumber == 0) return false;
  RecordFile f(v.PlayerFile, kPlayerRecordLength, kPlaceStillOwner);
  if (Upper(Trim(ParsePlayerRecord(f.Read(v.player.RecordNumber)).OwnerFlag)) == "Y") return false;
  v.LostOwnership = "Y";
  v.player.OwnerFlag = "N";
  v.player.Title = std::string(kRookieTitle);
  return true;
}

void AnnounceNewOwner(Visit& v) {
  ClearScreen(v.door, 0);
  DrawNewOwnerPanel(v.door);
  WriteResetMark(v, "K");
  v.TitleRank = kOwnerTitleRank;
  PrintAt(v.door, std::string(kOwnerNameLead) + SafeCallerName(v.door.CallerName), kOwnerNameFg,
          kOwnerNameBg, 0, 0, kOwnerNameRow, 0, 1, 1, 0, 0);
  PauseForEnter(v.door);
}

}  // namespace

void CheckTakeover(Visit& v) {
  v.TookOver = "N";
  // Another node may have taken the team since this play's FindOwner: the test is made
  // against the Owner as PLAYERS.DAT holds it now, and the hand-over's file steps follow
  // under the same lock, so that of two callers passing the Owner at once only the first
  // takes the team and the second is measured against the new Owner.
  OwnershipLock lock(v);
  FindOwner(v);
  if (!BeatsOwner(v)) return;
  v.QuestionCount = 0;
  v.player.PlaysToday = 0;
  v.TookOver = "Y";
  v.player.OwnerFlag = "Y";
  v.owner.record.OwnerFlag = "N";
  v.player.Title = std::string(kOwnerTitle);
  CloseTenure(v);
  OpenTenure(v);
  SavePlayer(v);
  UpdateOwnerRecordsHeld(v);
}

void RunTakeover(Visit& v) {
  AnnounceNewOwner(v);
  v.TookOver = "N";
  v.StartPlay = "N";
}

void SaveIfStillOwner(Visit& v, bool owner_records) {
  // Nothing of the team's to guard, and no file to create for the lock.
  if (v.player.OwnerFlag != "Y" && v.OwnerExists != "Y") {
    SavePlayer(v);
    return;
  }
  OwnershipLock lock(v);
  if (LostToAnotherNode(v)) return;
  SavePlayer(v);
  if (owner_records && v.OwnerExists == "Y") UpdateOwnerRecordsHeld(v);
}

void RunOwnerFall(Visit& v) {
  OwnershipLock lock(v);
  // Taken by another node first: that node has closed the tenure and demoted the record.
  if (LostToAnotherNode(v)) return;
  WriteResetMark(v, "N");
  v.LostOwnership = "Y";
  v.owner.record.OwnerFlag = "N";
  v.player.OwnerFlag = "N";
  CloseTenure(v);
  UpdateOwnerRecordsHeld(v);
}

void CloseTenure(Visit& v) {
  if (v.OwnerExists != "Y") return;
  RecordFile f(v.OwnerFile, kOwnerRecordLength, kPlaceCloseTenure);
  OwnerRecord r;
  int64_t n = FindCurrentTenure(f, &r);
  if (n == 0) return;
  r.Days = NumberText(TenureDays(v, r.Since));
  f.Write(n, FormatOwnerRecord(r));
}

void OpenTenure(Visit& v) {
  const CurrentPlayer& p = v.player;
  OwnerRecord r;
  r.Name = WithoutControlBytes(p.Name);
  r.Points = NumberText(p.Points);
  r.Score = NumberText(p.Score);
  r.Days = std::string(kCurrentTenure);
  r.Since = Today(v);
  r.Percent = Trim(p.Percent);
  r.Team = Trim(p.Team);
  RecordFile f(v.OwnerFile, kOwnerRecordLength, kPlaceOpenTenure);
  f.Append(FormatOwnerRecord(r));
}

void UpdateTenure(Visit& v) {
  if (v.OwnerExists != "Y" || v.TookOver != "N" || !IsOwnerTitle(v.player.Title) ||
      v.LostOwnership == "Y")
    return;
  RecordFile f(v.OwnerFile, kOwnerRecordLength, kPlaceUpdateTenure);
  OwnerRecord r;
  int64_t n = FindCurrentTenure(f, &r);
  if (n == 0) return;
  r.Points = NumberText(v.player.Points);
  r.Score = NumberText(v.player.Score);
  r.Percent = Trim(v.player.Percent);
  f.Write(n, FormatOwnerRecord(r));
}

void UpdateOwnerRecords(Visit& v) {
  // Both steps concern an Owner found at the start of the play; without one there is nothing
  // to guard, and no file to create for the lock.
  if (v.OwnerExists != "Y") return;
  OwnershipLock lock(v);
  UpdateOwnerRecordsHeld(v);
}

void DemotePreviousOwner(Visit& v) {
  const PlayerRecord& s = v.owner.record;
  PlayerRecord r;
  r.Name = WithoutControlBytes(s.Name);
  r.Points = "4000";
  r.Score = "4000";
  r.Title = std::string(Trim(kRookieTitle));
  r.OwnerFlag = s.OwnerFlag;
  r.LastPlayed = Trim(s.LastPlayed);
  r.Percent = "100";
  r.Asked = Trim(s.Asked);
  r.PlaysToday = Trim(s.PlaysToday);
  r.Correct = Trim(s.Correct);
  r.Wrong = Trim(s.Wrong);
  r.Team = Trim(s.Team);
  RecordFile f(v.PlayerFile, kPlayerRecordLength, kPlaceDemote);
  f.Write(v.owner.RecordNumber, FormatPlayerRecord(r));
}

}  // namespace fm

// The takeover test and hand-over, the Owner's fall, and the tenures of OWNRLIST.DAT.
#include "store/ownership.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/file_lock.h"
#include "base/record_file.h"
#include "base/record_journal.h"
#include "base/text.h"
#include "door/door.h"
#include "game/calendar.h"
#include "game/settings.h"
#include "game/takeover.h"
#include "game/title_ladder.h"
#include "store/owner_journal.h"
#include "store/player_store.h"
#include "store/reset_mark.h"
#include "store/visit_state.h"

namespace fm {

namespace {

constexpr int kPlaceCloseTenure = 2502;
constexpr int kPlaceOpenTenure = 2503;
constexpr int kPlaceUpdateTenure = 2504;
constexpr int kPlaceDemote = 2505;
constexpr int kPlaceStillOwner = 2506;
constexpr int kPlaceOwnershipLock = 2507;
constexpr int kPlaceHandOver = 2508;

constexpr std::string_view kCurrentTenure = "C";

std::vector<JournalFile> JournalFiles(const Visit& v) {
  return {{v.PlayerFile, kPlayerRecordLength}, {v.OwnerFile, kOwnerRecordLength}};
}

std::string JournalPath(const Visit& v) {
  return DataFile(v, kOwnerJournalName);
}

// Keeps another node's ownership steps out while this node's run: each step opens and closes
// its own files, so the lock is the guard byte of PLAYERS.DAT, held on a descriptor of its own
// for as long as the steps take. Whoever takes it first finishes a hand-over that a kill cut
// short, so that every step under it starts from whole Owner records.
class OwnershipLock {
 public:
  explicit OwnershipLock(Visit& v) : guard_(v.PlayerFile, kPlaceOwnershipLock) {
    std::string why;
    Replay r = ReplayRecordWrites(
        JournalPath(v), JournalFiles(v), kPlaceHandOver,
        [&](const std::vector<RecordWrite>& writes) {
          return OwnerJournalFault(v.PlayerFile, v.OwnerFile, writes);
        },
        &why);
    if (r == Replay::kApplied)
      SysopNotice(v.door, "an Owner hand-over that was cut short was finished");
    if (r == Replay::kDiscarded)
      SysopNotice(v.door, std::string(kOwnerJournalName) + " was removed unapplied: " + why);
  }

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

// Days from since to today as TenureDays counts them, its notice (a damaged start) logged.
int32_t TenureDays(Visit& v, const std::string& since) {
  const TenureLength length = fm::TenureDays(Today(v), since);
  if (!length.notice.empty()) SysopNotice(v.door, length.notice);
  return length.days;
}

// A takeover demotes the Owner's record unless it is the record the caller is saved in (an
// Owner flag on the caller's own record under another spelling of the name): demoting that
// would overwrite the new Owner and leave the team with a tenure but no Owner flag.
bool DemotesAnotherRecord(const Visit& v) {
  return v.OwnerExists && v.owner.RecordNumber != v.player.RecordNumber;
}

// The Owner found at the start of the play, set back to a former Owner's figures.
void DemotePreviousOwner(Visit& v);

void UpdateOwnerRecordsHeld(Visit& v) {
  UpdateTenure(v);
  if ((v.TookOver && DemotesAnotherRecord(v)) || (v.OwnerExists && v.LostOwnership))
    DemotePreviousOwner(v);
}

bool BeatsOwner(const Visit& v) {
  if (!v.OwnerExists) return true;
  return TakesTheTeam(v.door.CallerName, v.player.Score, v.owner.record.Name, v.owner.record.Score);
}

// The name the files give the team's holder: the last tenure still running (a takeover always
// appends one, so the last is the newest even beside a stale "C" left from before PLAYERS.DAT
// was emptied), else the first player flagged Owner; false when they name nobody.
bool TeamHolderName(const Visit& v, std::string* name) {
  bool found = false;
  {
    // Only looked at: an absent file is not made for it.
    RecordFile f(v.OwnerFile, kOwnerRecordLength, kPlaceStillOwner,
                 RecordFile::Mode::kReadIfPresent);
    f.Scan([&](int64_t, std::string_view record) {
      OwnerRecord r = ParseOwnerRecord(record);
      if (IsCurrentTenure(r)) {
        *name = r.Name;
        found = true;
      }
      return true;
    });
  }
  if (found) return true;
  RecordFile f(v.PlayerFile, kPlayerRecordLength, kPlaceStillOwner,
               RecordFile::Mode::kReadIfPresent);
  f.Scan([&](int64_t, std::string_view record) {
    PlayerRecord r = ParsePlayerRecord(record);
    if (!FlagsOwner(r.OwnerFlag)) return true;
    *name = r.Name;
    found = true;
    return false;
  });
  return found;
}

// True when the caller, an Owner in memory, no longer holds the team: the files name another
// player as its holder, whose takeover on another node has demoted this caller's record while
// this caller played. The caller's own stored flag does not decide it (a takeover from a record
// of the caller's own under another spelling leaves it "N"). The caller then loses the team as
// at a fall (the menu refuses further plays) and the demoted record is what PLAYERS.DAT keeps.
// Called under the ownership lock, so a cut-short hand-over has been finished.
bool LostToAnotherNode(Visit& v) {
  if (!v.player.IsOwner || v.player.RecordNumber == 0) return false;
  std::string holder;
  if (!TeamHolderName(v, &holder) || PlayerNameKey(holder) == PlayerNameKey(v.player.Name))
    return false;
  v.LostOwnership = true;
  v.player.IsOwner = false;
  v.player.Title = std::string(kRookieTitle);
  return true;
}

// The current tenure closed today, as the write that closes it; false when there is none to
// close (no Owner, or no record with "C").
bool ClosedTenure(Visit& v, RecordWrite* w) {
  if (!v.OwnerExists) return false;
  OwnerRecord r;
  int64_t n = 0;
  {
    RecordFile f(v.OwnerFile, kOwnerRecordLength, kPlaceCloseTenure);
    n = FindCurrentTenure(f, &r);
  }
  if (n == 0) return false;
  r.Days = NumberText(TenureDays(v, r.Since));
  *w = RecordWrite{kJournalOwners, n, FormatOwnerRecord(r)};
  return true;
}

// The caller's tenure, begun today.
std::string NewTenureBytes(const Visit& v) {
  const CurrentPlayer& p = v.player;
  OwnerRecord r;
  r.Name = p.Name;
  r.Points = NumberText(p.Points);
  r.Score = NumberText(p.Score);
  r.Days = std::string(kCurrentTenure);
  r.Since = Today(v);
  r.Percent = Trim(p.Percent);
  r.Team = Trim(p.Team);
  return FormatOwnerRecord(r);
}

// The Owner of the snapshot set back to the fixed figures of a former Owner, no longer flagged.
std::string DemotedOwnerBytes(const Visit& v) {
  const PlayerRecord& s = v.owner.record;
  PlayerRecord r;
  r.Name = s.Name;
  r.Points = "4000";
  r.Score = "4000";
  r.Title = std::string(Trim(kRookieTitle));
  r.OwnerFlag = OwnerFlagField(false);
  r.LastPlayed = Trim(s.LastPlayed);
  r.Percent = "100";
  r.Asked = Trim(s.Asked);
  r.PlaysToday = Trim(s.PlaysToday);
  r.Correct = Trim(s.Correct);
  r.Wrong = Trim(s.Wrong);
  r.Team = Trim(s.Team);
  return FormatPlayerRecord(r);
}

void DemotePreviousOwner(Visit& v) {
  RecordFile f(v.PlayerFile, kPlayerRecordLength, kPlaceDemote);
  f.Write(v.owner.RecordNumber, DemotedOwnerBytes(v));
}

// One change of the Owner records, made all or nothing through the journal (under the lock).
void CommitOwnerChange(Visit& v, const std::vector<RecordWrite>& writes) {
  try {
    CommitRecordWrites(JournalPath(v), JournalFiles(v), writes, kPlaceHandOver);
  } catch (const GameError& e) {
    // A journal in place: the change was cut short part way. Only this door knows why; the
    // one that finishes the change later cannot.
    if (JournalPending(JournalPath(v))) {
      LogLine(v.door, std::string("an Owner hand-over was cut short (") + e.what() +
                          "); the next visit finishes it");
      throw;
    }
    // Refused before any record changed: a folder the sysop filled in advance, where the door
    // may write its files but create none. The change is then made without its journal, in
    // the same order, and the sysop is told what that costs.
    if (e.code != kErrPermissionDenied || dynamic_cast<const LockHeldError*>(&e) != nullptr)
      throw;  // a lock that stayed held is no folder that refuses new files
    LogLine(v.door, std::string("The Owner change is written without its journal (") + e.what() +
                        "): a kill part way through could leave it half made");
    const std::vector<JournalFile> files = JournalFiles(v);
    for (const RecordWrite& w : writes)
      RecordFile(files[w.file].path, files[w.file].record_length, kPlaceHandOver)
          .Write(w.record, w.bytes);
  }
}

// The hand-over's four file steps (close the Owner's tenure, open the caller's, save the
// caller as Owner, demote the Owner) as one change, all or nothing.
void HandOver(Visit& v) {
  std::vector<RecordWrite> writes;
  RecordWrite closed;
  if (ClosedTenure(v, &closed)) writes.push_back(closed);
  int64_t tenures = RecordFile(v.OwnerFile, kOwnerRecordLength, kPlaceOpenTenure).Count();
  writes.push_back(RecordWrite{kJournalOwners, tenures + 1, NewTenureBytes(v)});
  // Without points the caller has no record, as SavePlayer writes none.
  if (v.player.RecordNumber > 0)
    writes.push_back(RecordWrite{kJournalPlayers, v.player.RecordNumber, PlayerRecordBytes(v)});
  if (DemotesAnotherRecord(v))
    writes.push_back(RecordWrite{kJournalPlayers, v.owner.RecordNumber, DemotedOwnerBytes(v)});
  CommitOwnerChange(v, writes);
}

}  // namespace

void CheckTakeover(Visit& v) {
  v.TookOver = false;
  // Another node may have taken the team since this play's FindOwner: the test is made
  // against the Owner as PLAYERS.DAT holds it now, and the hand-over's file steps follow
  // under the same lock, so that of two callers passing the Owner at once only the first
  // takes the team and the second is measured against the new Owner.
  OwnershipLock lock(v);
  FindOwner(v);
  if (!BeatsOwner(v)) return;
  // A new player's record is given its place first, as the player stands before the
  // takeover, so that the hand-over only rewrites records where they are.
  if (v.player.RecordNumber == 0) SavePlayer(v);
  v.QuestionCount = 0;
  v.player.PlaysToday = 0;
  v.TookOver = true;
  v.player.IsOwner = true;
  v.player.Title = std::string(kOwnerTitle);
  HandOver(v);
  WriteResetMark(v, OwnershipChange::kTakeover);
}

void SaveIfStillOwner(Visit& v, bool owner_records) {
  // Nothing of the team's to guard, and no file to create for the lock.
  if (!v.player.IsOwner && !v.OwnerExists) {
    SavePlayer(v);
    return;
  }
  OwnershipLock lock(v);
  if (LostToAnotherNode(v)) return;
  SavePlayer(v);
  if (owner_records && v.OwnerExists) UpdateOwnerRecordsHeld(v);
}

void RunOwnerFall(Visit& v) {
  OwnershipLock lock(v);
  // Taken by another node first: that node has closed the tenure and demoted the record.
  if (LostToAnotherNode(v)) return;
  WriteResetMark(v, OwnershipChange::kFall);
  v.LostOwnership = true;
  v.player.IsOwner = false;
  // The tenure closed and the demoted record, as one change, all or nothing.
  std::vector<RecordWrite> writes;
  RecordWrite closed;
  if (ClosedTenure(v, &closed)) writes.push_back(closed);
  // The snapshot is the caller's own record, found at the start of the play.
  if (v.OwnerExists)
    writes.push_back(RecordWrite{kJournalPlayers, v.owner.RecordNumber, DemotedOwnerBytes(v)});
  if (!writes.empty()) CommitOwnerChange(v, writes);
}

void UpdateTenure(Visit& v) {
  if (!v.OwnerExists || v.TookOver || !IsOwnerTitle(v.player.Title) || v.LostOwnership) return;
  RecordFile f(v.OwnerFile, kOwnerRecordLength, kPlaceUpdateTenure);
  OwnerRecord r;
  int64_t n = FindCurrentTenure(f, &r);
  if (n == 0) return;
  r.Points = NumberText(v.player.Points);
  r.Score = NumberText(v.player.Score);
  r.Percent = Trim(v.player.Percent);
  f.Write(n, FormatOwnerRecord(r));
}

void RepairOwnership(Visit& v) {
  if (JournalPending(JournalPath(v))) OwnershipLock lock(v);
}

}  // namespace fm

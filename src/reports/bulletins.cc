#include "reports/bulletins.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/ansi.h"
#include "base/errors.h"
#include "base/text.h"
#include "base/whole_file.h"
#include "door/door.h"
#include "game/settings.h"
#include "reports/score_list.h"
#include "store/visit_state.h"

namespace fm {

namespace {

constexpr int kPlaceWriteAnsiBulletin = 3301;
constexpr int kPlaceWriteAsciiBulletin = 3302;
constexpr int kPlaces = 15;
constexpr const char* kCrLf = "\r\n";
constexpr const char* kTitle = "F i e l d m a r k   H i g h   S c o r e s";

// The number right-aligned in two characters, then ". ".
std::string PlacePrefix(int n) {
  return (n < 10 ? " " : "") + std::to_string(n) + ". ";
}

// Row k of the list (1-based); a place the list does not reach holds its prefix alone.
std::string ListRow(Visit& v, int k) {
  return std::string(ScoreListRow(v.ScoreList, static_cast<size_t>(k - 1)));
}

// The Owner laid out like a list row, "Owner" in the Title column; like the rows, it leaves
// out any control byte of a damaged record.
std::string OwnerBody(const Visit& v) {
  const PlayerRecord& r = v.owner.record;
  return FitPrintable(r.Name, 24) + " " + "Owner    " + std::string(10, ' ') +
         FitPrintable(r.Points, 7) + " " + FitPrintable(r.Percent, 3) + "% " +
         FitPrintable(r.Score, 7) + " " + FitPrintable(r.LastPlayed, 10);
}

bool HasOwner(const Visit& v) {
  return v.OwnerExists;
}

// Copies the bulletin where the sysop wants it, as a copy command would: a directory receives
// the file under its own name, and an existing file is written where it is, so that it keeps
// its mode, owner and links, a link the sysop made still points where it did, and a folder
// the door may not write does not stop it. No command interpreter is involved, so nothing in
// SETUP.DAT can change what runs; a target that cannot be written is logged and the visit
// goes on.
void CopyBulletin(Visit& v, const std::string& source, std::string_view bytes,
                  const std::string& target, int place) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path to(target);
  if (fs::is_directory(to, ec)) to /= fs::path(source).filename();
  try {
    WriteFileInPlace(to.string(), bytes, place, kPublishedMode);
  } catch (const GameError& e) {
    LogLine(v.door, "could not copy " + source + " to " + target + ": " + e.what());
  }
}

void WriteBulletin(Visit& v, std::string_view name, const std::string& bytes,
                   const std::string& target_setting, std::string_view notice, int place) {
  const std::string path = DataFile(v, name);
  try {
    WriteFileAtomically(path, bytes, place);
  } catch (const GameError& e) {
    // A data folder the sysop filled in advance may let the door write its files but not
    // create the temporary file a rename needs: then in place, as the copies are written.
    if (e.code != kErrPermissionDenied) throw;
    WriteFileInPlace(path, bytes, place);
  }
  const std::string target = Trim(target_setting);
  if (target.empty()) return;
  SysopNotice(v.door, notice);
  CopyBulletin(v, path, bytes, target, place);
}

}  // namespace

std::string AnsiBulletinText(Visit& v) {
  std::string t;
  auto line = [&](std::string_view text) {
    t += text;
    t += kCrLf;
  };
  line(Sgr("40") + kAnsiClearScreen + Right(20) + Sgr("0;1;35") + std::string(kTitle));
  line(Right(35) + Sgr("37") + "( Top 15 )");
  line("");
  line("    " + Sgr("33") + "Name" + Right(21) + "Title" + Right(14) +
       "Points  Per. Score   Last Played");
  // With an Owner every player moves down one place.
  const int shift = HasOwner(v) ? 1 : 0;
  if (HasOwner(v)) line(" " + Sgr("31") + "1. " + OwnerBody(v));
  line(" " + Sgr("37") + std::to_string(1 + shift) + ". " + ListRow(v, 1));
  for (int n = 2 + shift; n < kPlaces; ++n) line(PlacePrefix(n) + ListRow(v, n - shift));
  line(PlacePrefix(kPlaces) + ListRow(v, kPlaces - shift) + kAnsiReset);
  return t;
}

std::string AsciiBulletinText(Visit& v) {
  std::string t;
  auto line = [&](std::string_view text) {
    t += text;
    t += kCrLf;
  };
  line(std::string(27, ' ') + kTitle);
  line(std::string(35, ' ') + "( Top 15 )");
  line("");
  line("Name                         Title              Points  Per. Score   Last Played");
  const int shift = HasOwner(v) ? 1 : 0;
  if (HasOwner(v)) line(PlacePrefix(1) + OwnerBody(v));
  for (int n = 1 + shift; n <= kPlaces; ++n) line(PlacePrefix(n) + ListRow(v, n - shift));
  return t;
}

void WriteAnsiBulletin(Visit& v) {
  v.QuietLoad = true;
  // The list's first places and the Owner come from one reading of the file, as the list and
  // then the Owner lookup would find them in two; only those places are kept.
  LoadLeadingScoresAndOwner(v, kPlaces);
  if (!v.ScoresFound) return;  // an earlier bulletin stays as it was
  WriteBulletin(v, kAnsiBulletinFileName, AnsiBulletinText(v), v.settings.AnsiBulletinTarget,
                "Creating and copying ANSI bulletin...", kPlaceWriteAnsiBulletin);
}

void WriteAsciiBulletin(Visit& v) {
  if (!v.ScoresFound) return;
  WriteBulletin(v, kAsciiBulletinFileName, AsciiBulletinText(v), v.settings.AsciiBulletinTarget,
                "Creating and copying ASCII bulletin...", kPlaceWriteAsciiBulletin);
}

}  // namespace fm

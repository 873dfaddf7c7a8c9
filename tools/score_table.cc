#include "tools/score_table.h"

#include <filesystem>
#include <string_view>

#include "base/record_file.h"
#include "base/text.h"
#include "game/ownership.h"
#include "reports/bulletins.h"
#include "reports/owner_history.h"
#include "reports/score_list.h"
#include "tools/door_files.h"
#include "tools/sysop_command.h"

namespace fm::sysop {

namespace {

namespace fs = std::filesystem;

constexpr int kPlaceScoreTable = 9007;

// A data file to read, or false when it is not there yet; a missing data directory is the
// sysop's to mend rather than an empty table.
bool Present(const std::string& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return true;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec))
    throw SysopError("the data directory " + parent.string() +
                     " does not exist; see fieldmark-sysop doctor");
  return false;
}

struct Listed {
  std::string row;  // as the H screen shows it
  PlayerRecord record;
};

// Every player but the Owner, as the H screen orders them. The rows are the door's own, and
// so is the sort; each row carries its record's index after its 75 characters, where the
// sort (which reads only the score columns) neither looks nor cuts, so that the whole record
// can be found again.
std::vector<Listed> ListedInDoorOrder(const std::string& path) {
  std::vector<PlayerRecord> records;
  std::vector<std::string> rows;
  RecordFile f(path, kPlayerRecordLength, kPlaceScoreTable);
  f.Scan([&](int64_t, std::string_view bytes) {
    PlayerFields fields = PlayerFieldsOf(bytes);
    if (Upper(Trim(fields.OwnerFlag)) == "Y") return true;  // the Owner has a line of its own
    rows.push_back(ScoreRow(fields) + '\t' + std::to_string(records.size()));
    records.push_back(ParsePlayerRecord(bytes));
    return true;
  });
  SortScoreList(rows);
  std::vector<Listed> listed;
  listed.reserve(rows.size());
  for (const std::string& row : rows) {
    size_t tab = row.rfind('\t');
    listed.push_back({row.substr(0, tab), std::move(records[std::stoul(row.substr(tab + 1))])});
  }
  return listed;
}

}  // namespace

ScoreTable ReadScoreTable(const std::string& dir, const Settings& settings) {
  ScoreTable t;
  Door door;  // no caller: nothing of the reports below draws on it
  Visit v(door);
  v.settings = settings;
  v.PlayerFile = DataFilePath(dir, settings, kPlayerFileName);
  v.OwnerFile = DataFilePath(dir, settings, kOwnerFileName);

  if (Present(v.PlayerFile)) {
    for (Listed& l : ListedInDoorOrder(v.PlayerFile)) {
      v.ScoreList.push_back(std::move(l.row));
      t.players.push_back({std::move(l.record), false});
    }
    FindOwner(v);
    if (v.OwnerExists == "Y") t.players.insert(t.players.begin(), {v.owner.record, true});
  }
  if (Present(v.OwnerFile)) {
    ReadOwnerHistory(v);
    t.owners.assign(v.OwnerHistory.rbegin(), v.OwnerHistory.rend());
  }
  t.ansi_bulletin = AnsiBulletinText(v);
  return t;
}

}  // namespace fm::sysop

#include "tools/score_table.h"

#include <filesystem>
#include <string_view>

#include "base/text.h"
#include "reports/bulletins.h"
#include "reports/owner_history.h"
#include "reports/score_list.h"
#include "tools/door_files.h"
#include "tools/sysop_command.h"

namespace fm::sysop {

namespace {

namespace fs = std::filesystem;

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

}  // namespace

ScoreTable ReadScoreTable(const std::string& dir, const Settings& settings) {
  ScoreTable t;
  Door door;  // no caller: nothing of the reports below draws on it
  Visit v(door);
  v.settings = settings;
  v.PlayerFile = DataFilePath(dir, settings, kPlayerFileName);
  v.OwnerFile = DataFilePath(dir, settings, kOwnerFileName);

  if (Present(v.PlayerFile)) {
    // The door's own list and Owner, from one reading of the file; each listed record is kept
    // to be found again by the slot of its row.
    std::vector<PlayerRecord> records;
    v.QuietLoad = true;
    LoadScoreListAndOwner(
        v, [&](std::string_view record) { records.push_back(ParsePlayerRecord(record)); });
    if (v.OwnerExists) t.players.push_back({v.owner.record, true});
    for (size_t i = 0; i < ScoreCount(v.ScoreList); ++i)
      t.players.push_back({std::move(records[ScoreListSlot(v.ScoreList, i)]), false});
  }
  if (Present(v.OwnerFile)) {
    ReadOwnerHistory(v);
    t.owners.assign(v.OwnerHistory.rbegin(), v.OwnerHistory.rend());
  }
  t.ansi_bulletin = AnsiBulletinText(v);
  return t;
}

}  // namespace fm::sysop

#include "tools/score_table.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
  const std::string player_file = DataFilePath(dir, settings, kPlayerFileName);
  const std::string owner_file = DataFilePath(dir, settings, kOwnerFileName);

  ScoresAndOwner found;
  if (Present(player_file)) {
    // The door's own list and Owner, from one reading of the file; each listed record is kept
    // to be found again by the slot of its row.
    std::vector<PlayerRecord> records;
    found = LoadScoreListAndOwner(player_file, [&](std::string_view record) {
      records.push_back(ParsePlayerRecord(record));
    });
    if (found.owner) t.players.push_back({found.owner->record, true});
    for (size_t i = 0; i < ScoreCount(found.list); ++i)
      t.players.push_back({std::move(records[ScoreListSlot(found.list, i)]), false});
  }
  if (Present(owner_file)) {
    const std::vector<OwnerRecord> history = ReadOwnerHistory(owner_file);
    t.owners.assign(history.rbegin(), history.rend());
  }
  t.ansi_bulletin = AnsiBulletinText(found.list, found.owner);
  return t;
}

}  // namespace fm::sysop

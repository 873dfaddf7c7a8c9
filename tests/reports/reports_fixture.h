// A visit over a temporary data directory, wired to a scripted caller, with helpers that
// lay down the players and tenures a report reads.
#ifndef FIELDMARK_TESTS_REPORTS_REPORTS_FIXTURE_H_
#define FIELDMARK_TESTS_REPORTS_REPORTS_FIXTURE_H_

#include <string>

#include "door/door.h"
#include "game/records.h"
#include "support/fake_line.h"
#include "support/temp_dir.h"
#include "visit/visit.h"

namespace fm::test {

struct ReportsFixture {
  ReportsFixture() {
    v.settings.DataPath = dir.path() + "/";
    v.PlayerFile = DataFile(v, "PLAYERS.DAT");
    v.OwnerFile = DataFile(v, "OWNRLIST.DAT");
    f.door.log_path = dir.File("door.log");
  }

  // Appends a player; fields not given take plain values.
  void AddPlayer(const std::string& name, const std::string& score, const std::string& flag = "N",
                 const std::string& points = "4000", const std::string& percent = "50",
                 const std::string& title = "Towel Person",
                 const std::string& last = "12-30-2026") {
    PlayerRecord r{name, points, score, title, flag, last, percent, "10", "1", "5", "5", "Bears"};
    players += FormatPlayerRecord(r);
    dir.Write("PLAYERS.DAT", players);
  }

  void AddTenure(const std::string& name, const std::string& days, const std::string& since,
                 const std::string& team = "Bears") {
    OwnerRecord r{name, "42000", "41000", "98", days, since, team};
    tenures += FormatOwnerRecord(r);
    dir.Write("OWNRLIST.DAT", tenures);
  }

  // Lines of the screen, for failure messages.
  std::string Dump() const { return f.line.screen.Dump(); }
  const Screen& screen() const { return f.line.screen; }

  FakeDoor f;
  TempDir dir;
  Visit v{f.door};
  std::string players;
  std::string tenures;
};

// Two-digit numbered names ("Player 07") so that a list's order reads at a glance.
inline std::string Numbered(const std::string& stem, int n) {
  return stem + (n < 10 ? " 0" : " ") + std::to_string(n);
}

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_REPORTS_REPORTS_FIXTURE_H_

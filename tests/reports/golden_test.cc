// The high-score screens and both bulletins, byte for byte, against files captured from the
// door on the same PLAYERS.DAT: tie-heavy lists (scores spelt several ways, blank and
// non-numeric ones, names cut at 24) with and without an Owner, and with a second record
// flagged as Owner. Any change to how the list is loaded, sorted or kept must leave these
// bytes alone. FIELDMARK_UPDATE_GOLDEN=1 writes the files anew from what the door gives now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "reports/score_list.h"
#include "reports_fixture.h"
#include "visit/visit_run.h"
#include "visit/visit_state.h"

namespace fm {
namespace {

using test::ReportsFixture;

const std::string kGoldenDir = std::string(FIELDMARK_SOURCE_DIR) + "/tests/reports/golden/";

struct Fixture {
  const char* name;
  int players;
  std::vector<int> owner_flagged;  // record numbers flagged as Owner, "Y" first and then "y"
  unsigned seed;
  int pages = 0;  // pages of the H screen to see before E; 0: every page, then Enter
};

// Players whose scores share a few values, written in ways that read alike.
int LayOut(ReportsFixture& t, const Fixture& f) {
  const char* scores[] = {"1000", "1000", "1000", "1000.0", " 1000", "2000", "2000",
                          "2000", "500",  "500",  "0",      "",      "x",    "-3",
                          "10.5", "1250", "1250", "7",      "7",     "99999"};
  const char* percents[] = {"50", "5 ", "100", "0", "95"};
  const char* titles[] = {"Water Person", "Towel Person", "Quarterback", "General Manager"};
  std::mt19937 random(f.seed);
  int listed = 0;
  for (int n = 1; n <= f.players; ++n) {
    std::string flag = "N";
    for (size_t k = 0; k < f.owner_flagged.size(); ++k)
      if (f.owner_flagged[k] == n) flag = k == 0 ? "Y" : "y";
    if (flag == "N") ++listed;
    std::string name = "Player " + std::to_string(n);
    if (n % 17 == 0) name = "Maximilian Alexander Long " + std::to_string(n);  // cut at 24
    if (n % 23 == 0) name = "  lower case " + std::to_string(n);
    // One draw after another: the order of a call's arguments is not fixed.
    const std::string score = flag == "N" ? scores[random() % std::size(scores)] : "52000";
    const std::string points = std::to_string(500 * (1 + random() % 90));
    const std::string percent = percents[random() % std::size(percents)];
    const std::string title = titles[random() % std::size(titles)];
    const std::string month = std::to_string(1 + random() % 9);
    const std::string day = std::to_string(random() % 10);
    t.AddPlayer(name, score, flag, points, percent, title, "0" + month + "-1" + day + "-2026");
  }
  return listed;
}

std::string Golden(const std::string& file) {
  std::ifstream in(kGoldenDir + file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Compare(const std::string& file, const std::string& bytes) {
  if (std::getenv("FIELDMARK_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(kGoldenDir + file, std::ios::binary | std::ios::trunc) << bytes;
  }
  const std::string want = Golden(file);
  ASSERT_FALSE(want.empty()) << kGoldenDir + file << " is missing";
  ASSERT_EQ(bytes.size(), want.size()) << file;
  for (size_t i = 0; i < bytes.size(); ++i)
    ASSERT_EQ(bytes[i], want[i]) << file << ": first difference at byte " << i;
}

const Fixture kFixtures[] = {
    {"ties-owner", 300, {120, 200}, 7},
    {"ties-no-owner", 40, {}, 11},
    {"ties-owner-first", 25, {1}, 13},
    {"ties-large", 1500, {700}, 17, 5},
};

TEST(ReportsGoldenTest, HighScoreScreensAsBefore) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.name);
    ReportsFixture t;
    const int listed = LayOut(t, f);
    if (f.pages > 0) {
      for (int page = 1; page < f.pages; ++page) t.f.line.Type(" ");
      t.f.line.Type("E");
    } else {
      // Every page, then the final Enter.
      for (int shown = 18; shown < listed; shown += 18) t.f.line.Type(" ");
      t.f.line.Type("\r");
    }
    ASSERT_EQ(test::RunToExit([&] {
                ScoreRows list = LoadScoreList(t.player_file);
                ShowScoreList(t.f.door, list);
              }),
              -1);
    FlushOutput(t.f.door);
    Compare(std::string(f.name) + ".screens", t.f.line.sent);
  }
}

TEST(ReportsGoldenTest, BulletinsOfTheQuitPathAsBefore) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.name);
    ReportsFixture t;
    LayOut(t, f);
    Visit v(t.f.door);
    v.settings = t.settings;
    v.PlayerFile = t.player_file;
    t.f.line.Type("\r");  // the goodbye panel's Enter
    ASSERT_EQ(test::RunToStatus([&] { return QuitVisit(v); }), 0);
    Compare(std::string(f.name) + ".ans", t.dir.Read("HIGH15.ANS"));
    Compare(std::string(f.name) + ".asc", t.dir.Read("HIGH15.ASC"));
  }
}

}  // namespace
}  // namespace fm

// scores --json and --html as the web site's cron job runs them: the door's order and
// figures, every typed text escaped, the page replaced whole, and the door's locks honoured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "base/record_file.h"
#include "base/text.h"
#include "game/records.h"
#include "reports/score_list.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

using nlohmann::json;

const char kSetup[] = "data/\r\n\r\n\r\n\r\n3\r\n10\r\n\r\n";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class ScoresTest : public ::testing::Test {
 protected:
  ScoresTest() {
    door.Write("SETUP.DAT", kSetup);
    std::filesystem::create_directories(door.File("data"));
  }

  test::ProgramRun Scores(const std::string& args) {
    return test::RunProgram(FIELDMARK_SYSOP_BINARY,
                            "scores " + args + " --dir '" + door.path() + "'", "/");
  }

  void AddPlayer(const std::string& name, const std::string& score, const std::string& flag = "N",
                 const std::string& team = "Bears") {
    PlayerRecord r{name, "4000", score, "Towel Person", flag, "12-30-2026", "50", "10", "1",
                   "5",  "5",    team};
    players += FormatPlayerRecord(r);
    door.Write("data/PLAYERS.DAT", players);
  }

  void AddTenure(const std::string& name, const std::string& days, const std::string& team) {
    OwnerRecord r{name, "42000", "41000", "98", days, "11-02-2026", team};
    tenures += FormatOwnerRecord(r);
    door.Write("data/OWNRLIST.DAT", tenures);
  }

  // The rows of the H screen, as the door loads them.
  std::vector<std::string> HighScoreRows() {
    ScoreRows list = LoadScoreList(door.File("data/PLAYERS.DAT"));
    std::vector<std::string> rows;
    for (size_t i = 0; i < ScoreCount(list); ++i) rows.emplace_back(ScoreListRow(list, i));
    return rows;
  }

  json Json() {
    test::ProgramRun r = Scores("--json");
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);  // throws, failing the test, when it is not JSON
  }

  test::TempDir door;
  std::string players, tenures;
};

TEST_F(ScoresTest, JsonListsEveryPlayerInTheHighScoreScreensOrder) {
  // Many ties, so that the order is the one the door's passes give and no other sort's; the
  // Owner in the middle of the file.
  const char* scores[] = {"300", "100", "300", "200", "100", "300", "x",   "200", "100", "300",
                          "200", "100", "300", "200", "",    "300", "100", "200", "300", "100"};
  for (int i = 0; i < 20; ++i) {
    AddPlayer("Player " + std::to_string(100 + i), scores[i]);
    if (i == 9) AddPlayer("The Owner", "52000", "Y");
  }
  std::vector<std::string> rows = HighScoreRows();
  ASSERT_EQ(rows.size(), 20u);

  json doc = Json();
  const json& list = doc.at("players");
  ASSERT_EQ(list.size(), 21u) << doc.dump(1);
  EXPECT_EQ(list[0].at("name"), "The Owner");
  EXPECT_EQ(list[0].at("owner"), true);
  EXPECT_EQ(list[0].at("place"), 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const json& p = list[i + 1];
    EXPECT_EQ(p.at("name").get<std::string>(), Trim(rows[i].substr(0, 24))) << "place " << i + 2;
    EXPECT_EQ(p.at("score"), static_cast<int64_t>(LeadingNumber(Trim(rows[i].substr(57, 7)))));
    EXPECT_EQ(p.at("owner"), false);
    EXPECT_EQ(p.at("place"), i + 2);
  }
}

TEST_F(ScoresTest, JsonGivesTheWholeFieldsAsUnicodeText) {
  // A 30-character name (the H screen shows 24), CP437 letters, and control bytes a damaged
  // file may hold, which no web page should receive.
  AddPlayer("Maximilian Alexander Longname", "1250", "N", "Caf\x82 Club\x1b[2J");
  AddPlayer("Ren\x82\x07", "900");
  AddTenure("Old Owner", "12", "Bears");
  AddTenure("Maximilian Alexander Longname", "C", "Caf\x82 Club");
  json doc = Json();
  const json& first = doc.at("players").at(0);
  EXPECT_EQ(first.at("name"), "Maximilian Alexander Longname");
  EXPECT_EQ(first.at("team"), "Café Club[2J");
  EXPECT_EQ(first.at("title"), "Towel Person");
  EXPECT_EQ(first.at("points"), 4000);
  EXPECT_EQ(first.at("percent"), 50);
  EXPECT_EQ(first.at("score"), 1250);
  EXPECT_EQ(first.at("last_played"), "12-30-2026");
  EXPECT_EQ(doc.at("players").at(1).at("name"), "René");
  // Tenures newest first; the current one has no day count yet.
  const json& owners = doc.at("owners");
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(owners[0].at("name"), "Maximilian Alexander Longname");
  EXPECT_EQ(owners[0].at("current"), true);
  EXPECT_TRUE(owners[0].at("days").is_null());
  EXPECT_EQ(owners[1].at("days"), 12);
  EXPECT_EQ(owners[1].at("since"), "11-02-2026");
  EXPECT_EQ(owners[1].at("score"), 41000);
}

TEST_F(ScoresTest, JsonCannotEndAScriptBlockItIsInlinedIn) {
  AddPlayer("</script><script>x()", "900", "N", "<!--</SCRIPT ");
  AddTenure("</script>", "C", "Bears");
  test::ProgramRun r = Scores("--json");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('<'), std::string::npos) << r.out;
  json doc = json::parse(r.out);
  EXPECT_EQ(doc.at("players").at(0).at("name"), "</script><script>x()");
  EXPECT_EQ(doc.at("players").at(0).at("team"), "<!--</SCRIPT");
  EXPECT_EQ(doc.at("owners").at(0).at("name"), "</script>");
}

TEST_F(ScoresTest, AFreshInstallationGivesEmptyListsAndGetsNoFiles) {
  json doc = Json();
  EXPECT_TRUE(doc.at("players").empty());
  EXPECT_TRUE(doc.at("owners").empty());
  // A file made by a sysop's cron job could belong to root and lock the door out.
  EXPECT_FALSE(door.Exists("data/PLAYERS.DAT"));
  EXPECT_FALSE(door.Exists("data/OWNRLIST.DAT"));

  door.Write("SETUP.DAT", "gone/\r\n\r\n\r\n\r\n3\r\n10\r\n\r\n");
  test::ProgramRun r = Scores("--json");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Has(r.err, "the data directory " + door.path() + "/gone does not exist")) << r.err;
}

TEST_F(ScoresTest, HtmlPageEscapesEveryTypedText) {
  AddPlayer("The Owner", "52000", "Y");
  AddPlayer("<b>Bo & \"Al\"</b>", "900");
  AddPlayer("Esc\x1b[2Jape", "800");
  AddTenure("The Owner", "C", "<script>alert(1)</script>");
  test::ProgramRun r = Scores("--html");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& page = r.out;
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page;
  EXPECT_TRUE(Has(page, "&lt;script&gt;alert(1)&lt;/script&gt;")) << page;
  EXPECT_TRUE(Has(page, "&lt;b&gt;Bo &amp; &quot;Al&quot;&lt;/b&gt;")) << page;
  EXPECT_FALSE(Has(page, "<script")) << page;
  EXPECT_FALSE(Has(page, "<b>")) << page;
  // Nothing from outside, and no control byte but the line ends.
  for (const char* outside : {"http:", "https:", "src=", "href=", "url(", "@import"})
    EXPECT_FALSE(Has(page, outside)) << outside;
  for (char c : page) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << int(c);
  // The bulletin's look: its title in bright magenta, the Owner's line bright red, the other
  // places bright white, the column names yellow.
  EXPECT_TRUE(Has(page, "color:#ff55ff\">F i e l d m a r k   H i g h   S c o r e s")) << page;
  EXPECT_TRUE(Has(page, "color:#ff5555\">1. The Owner")) << page;
  EXPECT_TRUE(Has(page, "color:#ffffff\">2. &lt;b&gt;Bo")) << page;
  EXPECT_TRUE(Has(page, "color:#ffff55\">Name")) << page;
  EXPECT_TRUE(Has(page, " 3. Esc[2Jape ")) << page;
  EXPECT_TRUE(Has(page, "15. ")) << page;
}

TEST_F(ScoresTest, OutReplacesTheFileWhole) {
  AddPlayer("Anne", "900");
  std::filesystem::create_directories(door.File("site"));
  door.Write("site/scores.json", "old");
  // A second name for the old file: a file rewritten in place would change under it too.
  ASSERT_EQ(link(door.File("site/scores.json").c_str(), door.File("site/old.json").c_str()), 0);
  test::ProgramRun r = Scores("--json --out '" + door.File("site/scores.json") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(door.Read("site/scores.json"), Scores("--json").out);
  EXPECT_EQ(door.Read("site/old.json"), "old");
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(door.File("site"))) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 2u) << "a temporary file was left behind";
}

TEST_F(ScoresTest, WaitsWhileANodeHoldsThePlayersFile) {
  AddPlayer("Anne", "900");
  RecordFile held(door.File("data/PLAYERS.DAT"), kPlayerRecordLength, 0);
  held.LockAll();  // as a node does for a read-modify-write step
  std::atomic<bool> done{false};
  test::ProgramRun r;
  std::thread tool([&] {
    r = Scores("--json");
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(done) << "the tool read the file while a node held it";
  held.Unlock();
  tool.join();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "\"Anne\"")) << r.out;
}

}  // namespace
}  // namespace fm

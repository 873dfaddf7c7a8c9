// The scores page's HTML, byte for byte, against pages captured from the sysop tool: the
// door's own bulletins (the report tests' golden HIGH15.ANS files) and Owner lists long
// enough to scroll a screen, with names and teams at their full width. Any change to how
// the bulletin's ANSI is read or drawn must leave these bytes alone.
// FIELDMARK_UPDATE_GOLDEN=1 writes the files anew from what the tool gives now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/score_formats.h"

namespace fm::sysop {
namespace {

const std::string kSourceDir = std::string(FIELDMARK_SOURCE_DIR) + "/tests/";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The current tenure first, then ended ones; every third with a team of 25 characters,
// which makes the line wider than 80 columns.
std::vector<OwnerRecord> Tenures(int count) {
  std::vector<OwnerRecord> owners;
  for (int n = 1; n <= count; ++n) {
    OwnerRecord r;
    r.Name = n == 2 ? "Maximilian Alexander Long Name" : "Owner <" + std::to_string(n) + ">";
    r.Team = n % 3 == 0 ? "Twenty-Five Letter Team X" : "Caf\x82 & Co";
    r.Points = std::to_string(1000 * n);
    r.Percent = std::to_string(40 + n);
    r.Score = std::to_string(52000 + n);
    r.Since = "12-" + std::to_string(10 + n % 18) + "-2026";
    r.Days = n == 1 ? "C" : std::to_string(n);
    owners.push_back(r);
  }
  return owners;
}

TEST(ScoresPageGoldenTest, TheDoorsBulletinsAndOwnerListsComeOutAsBefore) {
  const struct {
    const char* bulletin;
    int tenures;
  } cases[] = {
      {"ties-large", 30}, {"ties-no-owner", 0}, {"ties-owner", 3}, {"ties-owner-first", 1}};
  for (const auto& c : cases) {
    ScoreTable table;
    table.ansi_bulletin = ReadFile(kSourceDir + "reports/golden/" + c.bulletin + ".ans");
    ASSERT_FALSE(table.ansi_bulletin.empty()) << c.bulletin;
    table.owners = Tenures(c.tenures);
    const std::string page = ScoresHtml(table);
    const std::string golden = kSourceDir + "tools/golden/" + c.bulletin + ".html";
    if (std::getenv("FIELDMARK_UPDATE_GOLDEN") != nullptr)
      std::ofstream(golden, std::ios::binary | std::ios::trunc) << page;
    EXPECT_EQ(page, ReadFile(golden)) << golden;
  }
}

}  // namespace
}  // namespace fm::sysop

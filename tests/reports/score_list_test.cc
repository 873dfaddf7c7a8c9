#include "reports/score_list.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "reports_fixture.h"

namespace fm {
namespace {

using test::Count;
using test::Numbered;
using test::ReportsFixture;
using test::Rows;

std::vector<std::string> NamesOf(const std::vector<std::string>& rows) {
  std::vector<std::string> names;
  for (const std::string& row : rows) names.push_back(Trim(row.substr(0, 24)));
  return names;
}

TEST(ScoreRowTest, CopiesTheStoredFieldsIntoTheirColumns) {
  struct Case {
    PlayerRecord record;
    const char* row;
  };
  const Case cases[] = {
      {{"Alexander Maximilian Longname", "42000", "39900", "General Manager", "N", "01-02-2026",
        "95", "88", "1", "84", "4", "Bears"},
       "Alexander Maximilian Lon General Manager    42000   95 % 39900   01-02-2026"},
      {{"Jo", "500", "500", "Water Person", "N", "12-31-2026", "100", "1", "1", "1", "0", "X"},
       "Jo                       Water Person       500     100% 500     12-31-2026"},
  };
  for (const Case& c : cases) {
    PlayerRecord stored = ParsePlayerRecord(FormatPlayerRecord(c.record));
    EXPECT_EQ(ScoreRow(stored), c.row);
    EXPECT_EQ(ScoreRow(stored).size(), 75u);
  }
}

TEST(SortScoreListTest, FollowsTheGapPassesForTies) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;  // name, stored score
    std::vector<std::string> order;
  };
  // Five rows: gaps 3 then 1. Gap 3 swaps B and E; the first gap-1 pass carries A past E
  // and C, and A, D, B (all 10) are never swapped with each other, so they stay A, D, B
  // (a stable sort would give A, B, D).
  const Case cases[] = {
      {"ties",
       {{"A", "10"}, {"B", "10"}, {"C", "20"}, {"D", "10"}, {"E", "30"}},
       {"E", "C", "A", "D", "B"}},
      {"not a number reads 0", {{"X", "x"}, {"B", ""}, {"F", "5"}}, {"F", "X", "B"}},
      {"one row", {{"Only", "7"}}, {"Only"}},
      {"already in order", {{"P", "300"}, {"Q", "200"}, {"R", "100"}}, {"P", "Q", "R"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    for (const auto& [name, score] : c.rows) {
      PlayerRecord r{name, "0", score, "Rookie", "N", "01-01-2026", "0", "0", "0", "0", "0", ""};
      rows.push_back(ScoreRow(ParsePlayerRecord(FormatPlayerRecord(r))));
    }
    SortScoreList(rows);
    EXPECT_EQ(NamesOf(rows), c.order) << c.name;
  }
}

// The sort exactly as the passes run, one pass after another at each gap: what
// SortScoreList must give, tie order included.
void SortByPasses(std::vector<std::string>& rows) {
  auto value = [](const std::string& row) { return LeadingNumber(Trim(row.substr(57, 7))); };
  const size_t n = rows.size();
  size_t gap = 1;
  while (n >= gap) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    for (bool swapped = true; swapped;) {
      swapped = false;
      for (size_t i = 0; i + gap < n; ++i) {
        if (value(rows[i]) < value(rows[i + gap])) {
          std::swap(rows[i], rows[i + gap]);
          swapped = true;
        }
      }
    }
  }
}

TEST(SortScoreListTest, GivesThePassesOrderOnRandomListsFullOfTies) {
  // Few distinct values, written in ways that read alike ("5", "5.0", " 5") or as 0.
  const char* scores[] = {"0", "5", "5.0", " 5", "10", "x", "", "10.5", "-3", "7", "7"};
  std::mt19937 random(42);
  std::vector<size_t> sizes = {0, 1, 2, 3, 7, 8, 15, 16, 17, 63, 64, 65, 1000};
  for (int i = 0; i < 60; ++i) sizes.push_back(random() % 300);
  for (size_t size : sizes) {
    std::vector<std::string> rows;
    for (size_t k = 0; k < size; ++k) {
      PlayerRecord r{"Row " + std::to_string(k),
                     "0",
                     scores[random() % std::size(scores)],
                     "Rookie",
                     "N",
                     "01-01-2026",
                     "0",
                     "0",
                     "0",
                     "0",
                     "0",
                     ""};
      rows.push_back(ScoreRow(ParsePlayerRecord(FormatPlayerRecord(r))));
    }
    std::vector<std::string> expected = rows;
    SortByPasses(expected);
    SortScoreList(rows);
    ASSERT_EQ(rows, expected) << size << " rows";
  }
}

TEST(LoadScoreListTest, ListsBestFirstAndLeavesTheOwnerOut) {
  ReportsFixture t;
  t.AddPlayer("Low", "100");
  t.AddPlayer("High", "300");
  t.AddPlayer("Owner Lower Case", "99999", "y");
  t.AddPlayer("Mid", "200");
  LoadScoreList(t.v);
  EXPECT_EQ(t.v.ScoresFound, "Y");
  EXPECT_EQ(NamesOf(t.v.ScoreList), (std::vector<std::string>{"High", "Mid", "Low"}));
  EXPECT_TRUE(t.f.line.sent.empty());
}

TEST(LoadScoreListTest, NobodyListedShowsTheNoticeUnlessQuiet) {
  struct Case {
    const char* name;
    const char* owner_flag;  // nullptr: no file at all
    const char* quiet;
  };
  const Case cases[] = {
      {"no file", nullptr, ""},
      {"only the Owner", "Y", ""},
      {"only the Owner, lower case", "y", ""},
      {"no file, quiet", nullptr, "Y"},
      {"only the Owner, quiet", "Y", "Y"},
  };
  for (const Case& c : cases) {
    ReportsFixture t;
    if (c.owner_flag) t.AddPlayer("The Owner", "50000", c.owner_flag);
    t.v.ScoreList = {"left from an earlier load"};
    t.v.ScoresFound = "Y";
    t.v.QuietLoad = c.quiet;
    std::string shown;
    t.f.line.Check([&] { shown = t.screen().Text(22, 23, 58); }).Silence(10'000);
    int64_t start = t.f.clock.now_ms;
    LoadScoreList(t.v);
    FlushOutput(t.f.door);
    EXPECT_EQ(t.v.ScoresFound, "N") << c.name;
    EXPECT_TRUE(t.v.ScoreList.empty()) << c.name;
    if (std::string(c.quiet) == "Y") {
      EXPECT_TRUE(t.f.line.sent.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(shown, "No player scores have been recorded.") << c.name;
    EXPECT_EQ(t.f.clock.now_ms - start, 2967) << c.name;  // three units of 18 ticks
    EXPECT_EQ(t.screen().Row(22), std::string(80, ' ')) << c.name;
  }
}

TEST(ShowScoreListTest, PagesEighteenRowsAndBlanksWhatAShortLastPageLeaves) {
  const test::PagingCase cases[] = {
      {18, {18}, 0},         {19, {18, 1}, 17},  {36, {18, 18}, 0},
      {40, {18, 18, 4}, 14}, {40, {18}, 0, "e"}, {40, {18, 18}, 0, "E"},
  };
  for (const test::PagingCase& c : cases) {
    SCOPED_TRACE(c.entries);
    ReportsFixture t;
    // Written worst first, so the list's order comes from the sort.
    for (int i = c.entries; i >= 1; --i)
      t.AddPlayer(Numbered("Player", i), std::to_string(10'000 - i));
    LoadScoreList(t.v);
    ExpectPaging(
        t, c, 4, 3, [](int nth) { return Numbered("Player", nth); }, [&] { ShowScoreList(t.v); });
    EXPECT_EQ(t.screen().Text(1, 29, 49), "H i g h   S c o r e s");
    EXPECT_EQ(t.screen().Text(3, 3, 6), "Name");
    EXPECT_EQ(t.screen().At(3, 3).fg, 14);
    EXPECT_EQ(t.screen().At(4, 3).fg, 13);
    EXPECT_EQ(Count(t.f.line.sent, std::string(75, ' ')), c.blanked);
  }
}

}  // namespace
}  // namespace fm

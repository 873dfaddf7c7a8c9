#include "reports/score_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/text.h"
#include "reports_fixture.h"

namespace fm {
namespace {

using test::Numbered;
using test::ReportsFixture;

std::vector<std::string> NamesOf(const std::vector<std::string>& rows) {
  std::vector<std::string> names;
  for (const std::string& row : rows) names.push_back(Trim(row.substr(0, 24)));
  return names;
}

size_t Count(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size()))
    ++n;
  return n;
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

// What the caller saw each time the door waited for a key: rows 1-23.
struct Snapshot {
  std::vector<std::string> rows;
};

Snapshot Take(const test::Screen& s) {
  Snapshot shot;
  for (int r = 1; r <= 23; ++r) shot.rows.push_back(s.Row(r));
  return shot;
}

TEST(ShowScoreListTest, PagesEighteenRowsAndBlanksWhatAShortLastPageLeaves) {
  struct Case {
    int players;
    std::vector<int> pages;  // rows on each page
    size_t blanked;          // rows overwritten with spaces at the end
  };
  const Case cases[] = {
      {18, {18}, 0},
      {19, {18, 1}, 17},
      {36, {18, 18}, 0},
      {40, {18, 18, 4}, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    ReportsFixture t;
    // Written worst first, so the list's order comes from the sort.
    for (int i = c.players; i >= 1; --i)
      t.AddPlayer(Numbered("Player", i), std::to_string(10'000 - i));
    LoadScoreList(t.v);
    std::vector<Snapshot> shots;
    for (size_t p = 0; p < c.pages.size(); ++p) {
      bool last = p + 1 == c.pages.size();
      t.f.line.Type(last ? "\r" : " ", 0, [&] { shots.push_back(Take(t.screen())); });
    }
    ASSERT_EQ(test::RunToExit([&] { ShowScoreList(t.v); }), -1) << t.Dump();
    ASSERT_EQ(shots.size(), c.pages.size());

    int first = 1;
    for (size_t p = 0; p < c.pages.size(); ++p) {
      const Snapshot& s = shots[p];
      bool last = p + 1 == c.pages.size();
      EXPECT_EQ(s.rows[0].substr(28, 21), "H i g h   S c o r e s");
      EXPECT_EQ(s.rows[2].substr(2, 11), "Name       ");
      for (int k = 1; k <= c.pages[p]; ++k)
        EXPECT_EQ(s.rows[static_cast<size_t>(2 + k)].substr(2, 9),
                  Numbered("Player", first + k - 1))
            << "page " << p << " row " << 3 + k;
      if (last && c.pages.size() > 1) {
        for (int r = 4 + c.pages[p]; r <= 21; ++r)
          EXPECT_EQ(s.rows[static_cast<size_t>(r - 1)], std::string(80, ' ')) << "row " << r;
      }
      const std::string& prompt = s.rows[22];
      EXPECT_NE(prompt.find("Press (ENTER) to Continue"), std::string::npos) << prompt;
      EXPECT_EQ(prompt.find("or (E) to Exit") == std::string::npos, last) << prompt;
      first += c.pages[p];
    }
    EXPECT_EQ(Count(t.f.line.sent, std::string(75, ' ')), c.blanked);
    EXPECT_EQ(t.screen().At(4, 3).fg, 13);
    EXPECT_EQ(t.screen().At(3, 3).fg, 14);
  }
}

TEST(ShowScoreListTest, ExitAtThePromptReturnsAtOnce) {
  for (const char* key : {"e", "E"}) {
    ReportsFixture t;
    for (int i = 1; i <= 40; ++i) t.AddPlayer(Numbered("Player", i), std::to_string(10'000 - i));
    LoadScoreList(t.v);
    t.f.line.Type(key);
    EXPECT_EQ(test::RunToExit([&] { ShowScoreList(t.v); }), -1) << key;
    FlushOutput(t.f.door);
    EXPECT_EQ(Count(t.f.line.sent, "or (E) to Exit"), 1u) << key;
    EXPECT_EQ(Count(t.f.line.sent, "Press (ENTER) to Continue \x1b[0m"), 0u) << key;
    EXPECT_EQ(t.screen().Text(4, 3, 11), "Player 01") << key;
  }
}

}  // namespace
}  // namespace fm

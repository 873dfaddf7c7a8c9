#include "reports/score_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "reports_fixture.h"
#include "sort_by_passes.h"
#include "store/ownership.h"
#include "support/cells.h"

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

// What SortScoreList must give, tie order included: the rows in the passes' order.
void SortByPasses(std::vector<std::string>& rows) {
  std::vector<double> values;
  for (const std::string& row : rows) values.push_back(LeadingNumber(Trim(row.substr(57, 7))));
  std::vector<std::string> sorted;
  for (uint32_t slot : test::OrderByPasses(values)) sorted.push_back(rows[slot]);
  rows = std::move(sorted);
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
  ScoreRows list = LoadScoreList(t.player_file);
  EXPECT_EQ(NamesOf(test::ListRows(list)), (std::vector<std::string>{"High", "Mid", "Low"}));
}

// Players of scores drawn from a few values with a rare high one now and then, flagged as
// Owner where owners says (a "y" after the first "Y"), written to PLAYERS.DAT at once.
std::string TieHeavyPlayers(ReportsFixture& t, int players, std::vector<int> owners,
                            unsigned seed) {
  const char* scores[] = {"1000", "1000", " 1000", "1000.0", "2000", "2000", "500", "", "x", "-3"};
  std::mt19937 random(seed);
  std::string bytes;
  for (int n = 1; n <= players; ++n) {
    std::string flag = "N";
    for (size_t k = 0; k < owners.size(); ++k)
      if (owners[k] == n) flag = k == 0 ? "Y" : "y";
    std::string score = scores[random() % std::size(scores)];
    if (random() % 40 == 0) score = std::to_string(5000 + random() % 3);
    const std::string points = std::to_string(500 * (1 + random() % 80));
    PlayerRecord r{"Player " + std::to_string(n),
                   points,
                   score,
                   "Quarterback",
                   flag,
                   "12-30-2026",
                   "50",
                   "10",
                   "1",
                   "5",
                   "5",
                   "Bears"};
    bytes += FormatPlayerRecord(r);
  }
  t.dir.Write("PLAYERS.DAT", bytes);
  return bytes;
}

// The rows of the listed players in file order, as the list builds them.
std::vector<std::string> FileOrderRows(const std::string& bytes) {
  std::vector<std::string> rows;
  for (size_t at = 0; at < bytes.size(); at += kPlayerRecordLength) {
    PlayerRecord r = ParsePlayerRecord(std::string_view(bytes).substr(at, kPlayerRecordLength));
    if (Upper(Trim(r.OwnerFlag)) != "Y") rows.push_back(ScoreRow(r));
  }
  return rows;
}

TEST(LoadScoreListTest, RowsReadInTurnFollowTheWholeSort) {
  for (int players : {2, 19, 300, 3000}) {
    SCOPED_TRACE(players);
    ReportsFixture t;
    const std::string bytes = TieHeavyPlayers(t, players, {players / 2 + 1}, 5);
    std::vector<std::string> want = FileOrderRows(bytes);
    SortScoreList(want);
    ScoreRows list = LoadScoreList(t.player_file);
    ASSERT_EQ(ScoreCount(list), want.size());
    ASSERT_EQ(ScoreListRow(list, 0), want[0]);
    // A long list's first page is worked out without the order of the rest.
    EXPECT_EQ(list.sorted, players < 3000);
    EXPECT_EQ(test::ListRows(list), want);
    EXPECT_TRUE(list.sorted);
    EXPECT_EQ(ScoreListRow(list, want.size()), "");
  }
}

TEST(LoadScoreListTest, EachLoadReadsTheFileAgainInTheBuffersOfTheFirst) {
  ReportsFixture t;
  const std::string bytes = TieHeavyPlayers(t, 500, {}, 9);
  ScoreRows list = LoadScoreList(t.player_file);
  const char* rows = list.rows.get();
  ASSERT_EQ(ScoreListRow(list, 0).size(), 75u);
  // Another node saves a player with the best score of all meanwhile.
  PlayerRecord best{"Newcomer", "60000", "99000", "Manager", "N", "12-31-2026",
                    "90",       "10",    "1",     "9",       "1", "Bears"};
  t.dir.Write("PLAYERS.DAT", bytes.substr(0, 400 * kPlayerRecordLength) + FormatPlayerRecord(best));
  list = LoadScoreList(t.player_file, std::move(list));
  EXPECT_EQ(list.rows.get(), rows);
  EXPECT_EQ(ScoreCount(list), 401u);
  EXPECT_EQ(Trim(ScoreListRow(list, 0).substr(0, 24)), "Newcomer");
}

// The quit path reads PLAYERS.DAT once for the list and the Owner; what it finds must be what
// the list's load and then the Owner lookup find in two readings.
TEST(LoadScoreListTest, ListAndOwnerInOneReadingAsInTwo) {
  struct Case {
    const char* name;
    int players;
    std::vector<int> owners;
  };
  const Case cases[] = {
      {"no Owner", 400, {}},
      {"Owner in the middle", 400, {200}},
      {"Owner first, another flagged later", 400, {1, 300}},
      {"Owner last", 40, {40}},
      {"two flagged next to each other", 40, {10, 11}},
      {"only the Owner", 1, {1}},
      {"an empty file", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportsFixture t;
    const std::string bytes = TieHeavyPlayers(t, c.players, c.owners, 3);
    std::vector<std::string> listed;
    ScoresAndOwner once = LoadScoreListAndOwner(
        t.player_file, [&](std::string_view record) { listed.emplace_back(record); });
    ScoreRows list = LoadScoreList(t.player_file);
    const std::optional<OwnerSnapshot> twice = FindOwner(t.player_file);
    EXPECT_EQ(test::ListRows(once.list), test::ListRows(list));
    ASSERT_EQ(once.owner.has_value(), !c.owners.empty());
    ASSERT_EQ(once.owner.has_value(), twice.has_value());
    if (once.owner) {
      EXPECT_EQ(once.owner->RecordNumber, twice->RecordNumber);
      EXPECT_EQ(FormatPlayerRecord(once.owner->record), FormatPlayerRecord(twice->record));
    }
    // The records the rows came from, in file order, and each row's own among them.
    ASSERT_EQ(listed.size(), ScoreCount(once.list));
    std::vector<std::string> rows_of_listed;
    for (const std::string& record : listed)
      rows_of_listed.push_back(ScoreRow(ParsePlayerRecord(record)));
    EXPECT_EQ(rows_of_listed, FileOrderRows(bytes));
    for (size_t i = 0; i < listed.size(); ++i)
      ASSERT_EQ(ScoreListRow(once.list, i), rows_of_listed[ScoreListSlot(once.list, i)]);
    EXPECT_THROW(ScoreListSlot(once.list, listed.size()), std::out_of_range);
  }
}

// The bulletins keep only the first places: they must be the whole list's, in its order,
// however the ties fall, for short lists and long ones, with or without an Owner.
TEST(LoadScoreListTest, TheLeadingRowsAloneAreTheWholeListsFirstRows) {
  struct Case {
    int players;
    std::vector<int> owners;
    size_t k;
  };
  const Case cases[] = {
      {0, {}, 15},      {1, {1}, 15}, {9, {}, 15},          {15, {3}, 15},  {16, {}, 15},
      {400, {200}, 15}, {400, {}, 1}, {3000, {1, 900}, 15}, {3000, {}, 18},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(std::to_string(c.players) + " players, seed " + std::to_string(seed));
      ReportsFixture t;
      TieHeavyPlayers(t, c.players, c.owners, seed);
      ScoresAndOwner whole = LoadScoreListAndOwner(t.player_file);
      ScoresAndOwner leading = LoadLeadingScoresAndOwner(t.player_file, c.k);
      std::vector<std::string> want = test::ListRows(whole.list);
      if (want.size() > c.k) want.resize(c.k);
      EXPECT_EQ(test::ListRows(leading.list), want);
      ASSERT_EQ(leading.owner.has_value(), whole.owner.has_value());
      if (leading.owner) {
        EXPECT_EQ(leading.owner->RecordNumber, whole.owner->RecordNumber);
      }
    }
  }
}

// Past the first places a row is placed by the score its row shows: a control byte in a
// stored score is left out of the row, and the digits around it are the score.
TEST(LoadScoreListTest, TheLeadingRowsReadADamagedScoreAsTheRowShowsIt) {
  ReportsFixture t;
  for (int n = 1; n <= 40; ++n) t.AddPlayer("Player " + std::to_string(n), "1000");
  t.AddPlayer("Bell first",
              "\x07"
              "9000");
  t.AddPlayer("Bell within",
              "95\x01"
              "00");
  t.AddPlayer("Low with a bell",
              "\x07"
              "10");
  t.AddPlayer("Decimal", "1000.5");
  ScoreRows whole = LoadScoreList(t.player_file);
  ScoresAndOwner leading = LoadLeadingScoresAndOwner(t.player_file, 15);
  std::vector<std::string> want = test::ListRows(whole);
  want.resize(15);
  const std::vector<std::string> got = test::ListRows(leading.list);
  EXPECT_EQ(got, want);
  ASSERT_EQ(got.size(), 15u);
  EXPECT_EQ(NamesOf({got[0], got[1], got[2]}),
            (std::vector<std::string>{"Bell within", "Bell first", "Decimal"}));
}

// A sparse or zero-filled stretch of PLAYERS.DAT holds no players: its records are no rows
// of the list or the bulletins, and they move no player's place among ties.
TEST(LoadScoreListTest, RecordsOfNothingButNulAndBlanksAreNoRows) {
  const std::string blanks[] = {std::string(kPlayerRecordLength, '\0'),
                                std::string(kPlayerRecordLength, ' '),
                                std::string(57, ' ') + std::string(57, '\0')};
  for (const std::string& blank : blanks) {
    ReportsFixture plain, padded;
    const std::string bytes = TieHeavyPlayers(plain, 40, {7}, 11);
    std::string with_blanks = blank + blank;
    for (size_t at = 0; at < bytes.size(); at += kPlayerRecordLength)
      with_blanks += bytes.substr(at, kPlayerRecordLength) + (at % 3 == 0 ? blank : "");
    padded.dir.Write("PLAYERS.DAT", with_blanks + blank);
    ScoresAndOwner whole = LoadScoreListAndOwner(plain.player_file);
    ScoresAndOwner padded_whole = LoadScoreListAndOwner(padded.player_file);
    EXPECT_EQ(test::ListRows(padded_whole.list), test::ListRows(whole.list));
    ScoresAndOwner leading = LoadLeadingScoresAndOwner(padded.player_file, 15);
    std::vector<std::string> first = test::ListRows(whole.list);
    first.resize(15);
    EXPECT_EQ(test::ListRows(leading.list), first);
    EXPECT_TRUE(leading.owner.has_value());
  }
  ReportsFixture only_blanks;
  only_blanks.dir.Write("PLAYERS.DAT", std::string(50 * kPlayerRecordLength, '\0'));
  EXPECT_EQ(ScoreCount(LoadScoreList(only_blanks.player_file)), 0u);
  EXPECT_EQ(ScoreCount(LoadLeadingScoresAndOwner(only_blanks.player_file, 15).list), 0u);
}

TEST(LoadScoreListTest, NobodyListedLeavesNoRowOfAnEarlierLoad) {
  struct Case {
    const char* name;
    const char* owner_flag;  // nullptr: no file at all
  };
  const Case cases[] = {
      {"no file", nullptr},
      {"only the Owner", "Y"},
      {"only the Owner, lower case", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportsFixture t;
    // An earlier load listed a player; then the file changed.
    t.AddPlayer("Earlier", "100");
    ScoreRows list = LoadScoreList(t.player_file);
    ASSERT_EQ(ScoreCount(list), 1u);
    std::filesystem::remove(t.dir.File("PLAYERS.DAT"));
    t.players.clear();
    if (c.owner_flag) t.AddPlayer("The Owner", "50000", c.owner_flag);
    list = LoadScoreList(t.player_file, std::move(list));
    EXPECT_EQ(ScoreCount(list), 0u);
    EXPECT_EQ(ScoreListRow(list, 0), "");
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
    ScoreRows list = LoadScoreList(t.player_file);
    ExpectPaging(
        t, c, 4, 3, [](int nth) { return Numbered("Player", nth); },
        [&] { ShowScoreList(t.f.door, list); });
    const test::Cells cells[] = {
        {1, 29, "H i g h   S c o r e s"}, {3, 3, "Name", 14}, {4, 3, "P", 13}};
    test::ExpectCells(t.screen(), cells);
    EXPECT_EQ(Count(t.f.line.sent, std::string(75, ' ')), c.blanked);
  }
}

}  // namespace
}  // namespace fm

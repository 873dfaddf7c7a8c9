#include "reports/owner_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "reports_fixture.h"
#include "support/cells.h"

namespace fm {
namespace {

using test::Cells;
using test::Count;
using test::Numbered;
using test::ReportsFixture;
using test::Rows;

// The bytes of one blanked row: colour 13 on 0, then spaces across the screen.
const std::string kBlankRow = "\x1b[1;35;40m" + std::string(80, ' ');

// The list as the L key shows it: the Owner and the mark as given, the tenures as read.
void ShowList(ReportsFixture& t, const std::optional<OwnerSnapshot>& owner = std::nullopt,
              OwnershipChange reset_mark = OwnershipChange::kNone) {
  ShowOwnerHistory(t.f.door, owner, ReadOwnerHistory(t.owner_file), reset_mark);
}

TEST(OwnerHistoryTest, NoTenureReadsEmpty) {
  for (bool file_exists : {false, true}) {
    ReportsFixture t;
    if (file_exists) t.dir.Write("OWNRLIST.DAT", "");
    EXPECT_TRUE(ReadOwnerHistory(t.owner_file).empty()) << file_exists;
  }
}

TEST(OwnerHistoryTest, PagesFourteenNewestFirstAndBlanksWhatALastPageLeaves) {
  const test::PagingCase cases[] = {
      {1, {1}, 0},           {5, {5}, 0},        {14, {14}, 0},          {15, {14, 1}, 13},
      {29, {14, 14, 1}, 13}, {29, {14}, 0, "e"}, {29, {14, 14}, 0, "E"},
  };
  for (const test::PagingCase& c : cases) {
    SCOPED_TRACE(c.entries);
    ReportsFixture t;
    for (int i = 1; i <= c.entries; ++i)
      t.AddTenure(Numbered("Owner", i), i == c.entries ? "C" : std::to_string(i), "01-02-2026");
    ExpectPaging(
        t, c, 8, 1, [&](int nth) { return Numbered("Owner", c.entries - nth + 1); },
        [&] { ShowList(t); });
    EXPECT_EQ(Count(t.f.line.sent, kBlankRow), c.blanked);
  }
}

// Blank records (a sparse or zero-filled OWNRLIST.DAT) are no tenures, and a history longer
// than the bound keeps its newest tenures, oldest first.
TEST(OwnerHistoryTest, BlankRecordsAreSkippedAndTheNewestTenuresKept) {
  struct Case {
    const char* what;
    size_t tenures;
    size_t blanks_between;  // blank records after each tenure
    size_t kept;
  };
  const Case cases[] = {
      {"blanks only", 0, 3, 0},
      {"tenures among blanks", 5, 2, 5},
      {"one past the bound", kMaxOwnerHistory + 1, 0, kMaxOwnerHistory},
      {"far past the bound", 2 * kMaxOwnerHistory + 7, 0, kMaxOwnerHistory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportsFixture t;
    std::string bytes = std::string(kOwnerRecordLength * 3, '\0');
    for (size_t i = 1; i <= c.tenures; ++i) {
      bytes += FormatOwnerRecord({Numbered("Owner", static_cast<int>(i)), "42000", "41000", "98",
                                  "3", "01-02-2026", "Bears"});
      for (size_t b = 0; b < c.blanks_between; ++b)
        bytes += std::string(kOwnerRecordLength, b % 2 == 0 ? ' ' : '\0');
    }
    t.dir.Write("OWNRLIST.DAT", bytes);
    const std::vector<OwnerRecord> history = ReadOwnerHistory(t.owner_file);
    ASSERT_EQ(history.size(), c.kept);
    for (size_t i = 0; i < c.kept; ++i)
      ASSERT_EQ(Trim(history[i].Name),
                Numbered("Owner", static_cast<int>(c.tenures - c.kept + 1 + i)));
  }
}

TEST(OwnerHistoryTest, RowShowsEachFieldInItsColumn) {
  ReportsFixture t;
  t.AddTenure("Maximiliana Featherstonehaug", "12", "03-01-1996", "Thundering Herd Of Ohio X");
  t.AddTenure("Cora Current", "C", "04-15-1996", "Bears");
  t.f.line.Type("\r");
  ASSERT_EQ(test::RunToExit([&] { ShowList(t); }), -1);
  const Cells cells[] = {
      //      1234567890123456789012345678901234567890123456789012345678901234567890123456789
      {8, 1, "Cora Current                04-15-1996 C    98 % 41000   Bears                  "},
      // Thirty characters cut to 27, and the team to what fits before the screen's edge.
      {9, 1, "Maximiliana Featherstonehau 03-01-1996 12   98 % 41000   Thundering Herd Of Ohio"},
      {10, 1, std::string(80, ' ')},  // nothing wrapped onto the next row
      {8, 1, "Cora Current", 13},
      {9, 58, "Thundering Herd Of Ohio", 13},
  };
  test::ExpectCells(t.screen(), cells);
}

TEST(OwnerHistoryTest, StatusLineSaysWhoOwnsTheTeamOrWhyNobodyDoes) {
  struct Case {
    const char* name;
    bool owner;
    OwnershipChange reset;  // what RESET.DAT says
    const char* text;
    int col;
  };
  const Case cases[] = {
      {"lost", false, OwnershipChange::kFall, "Owner has lost the title.", 32},
      {"reset", false, OwnershipChange::kSysopReset, "Sysop has reset the scores.", 32},
      {"no marker", false, OwnershipChange::kNone, "", 28},
      {"takeover marker without an Owner", false, OwnershipChange::kTakeover, "", 28},
      {"Owner present despite a reset", true, OwnershipChange::kSysopReset, "Olive Owner", 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportsFixture t;
    t.AddTenure("Earlier Owner", "30", "01-02-2026");
    std::optional<OwnerSnapshot> owner;
    if (c.owner) {
      owner.emplace();
      owner->record.Name = "  Olive Owner";
    }
    t.f.line.Type("\r");
    ASSERT_EQ(test::RunToExit([&] { ShowList(t, owner, c.reset); }), -1);
    const std::string text = c.text;
    // The status's room, columns 28-62, holds the text alone, in yellow on grey.
    const Cells cells[] = {
        {3, 28,
         std::string(static_cast<size_t>(c.col - 28), ' ') + text +
             std::string(static_cast<size_t>(62 - c.col + 1) - text.size(), ' ')},
        {3, c.col, text, 14, 7},
    };
    test::ExpectCells(t.screen(), cells);
  }
}

}  // namespace
}  // namespace fm

#include "reports/owner_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports_fixture.h"

namespace fm {
namespace {

using test::Numbered;
using test::ReportsFixture;

size_t Count(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size()))
    ++n;
  return n;
}

// Rows 1-23 as the caller saw them when the door waited.
std::vector<std::string> Rows(const test::Screen& s) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 23; ++r) rows.push_back(s.Row(r));
  return rows;
}

// The bytes of one blanked row: colour 13 on 0, then spaces across the screen.
const std::string kBlankRow = "\x1b[1;35;40m" + std::string(80, ' ');

TEST(OwnerHistoryTest, EmptyHistoryShowsOnlyTheNotice) {
  for (bool file_exists : {false, true}) {
    ReportsFixture t;
    if (file_exists) t.dir.Write("OWNRLIST.DAT", "");
    std::string shown;
    t.f.line.Check([&] { shown = t.screen().Text(22, 13, 66); }).Silence(10'000);
    EXPECT_EQ(test::RunToExit([&] { ShowOwnerHistory(t.v); }), -1);
    FlushOutput(t.f.door);
    EXPECT_EQ(t.v.NoOwnersYet, "Y");
    EXPECT_EQ(shown, "Nobody has ever been an Owner.  Will you be the first?");
    EXPECT_EQ(t.screen().Row(22), std::string(80, ' '));
    EXPECT_EQ(t.f.line.sent.find("\x1b[2J"), std::string::npos);  // no list screen
    EXPECT_FALSE(t.dir.Exists("RESET.DAT"));
  }
}

TEST(OwnerHistoryTest, PagesFourteenNewestFirstAndBlanksWhatALastPageLeaves) {
  struct Case {
    int records;
    std::vector<int> pages;  // rows on each page
    size_t blanked;
  };
  const Case cases[] = {
      {1, {1}, 0}, {5, {5}, 0}, {14, {14}, 0}, {15, {14, 1}, 13}, {29, {14, 14, 1}, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    ReportsFixture t;
    for (int i = 1; i <= c.records; ++i)
      t.AddTenure(Numbered("Owner", i), i == c.records ? "C" : std::to_string(i), "01-02-2026");
    std::vector<std::vector<std::string>> shots;
    for (size_t p = 0; p < c.pages.size(); ++p) {
      bool last = p + 1 == c.pages.size();
      t.f.line.Type(last ? "\r" : "x", 0, [&] { shots.push_back(Rows(t.screen())); });
    }
    ASSERT_EQ(test::RunToExit([&] { ShowOwnerHistory(t.v); }), -1) << t.Dump();
    ASSERT_EQ(shots.size(), c.pages.size());
    EXPECT_EQ(t.v.NoOwnersYet, "N");

    int newest = c.records;
    for (size_t p = 0; p < c.pages.size(); ++p) {
      const std::vector<std::string>& rows = shots[p];
      bool last = p + 1 == c.pages.size();
      for (int k = 1; k <= c.pages[p]; ++k) {
        int record = newest - k + 1;
        EXPECT_EQ(rows[static_cast<size_t>(6 + k)].substr(0, 8), Numbered("Owner", record))
            << "page " << p << " row " << 7 + k;
      }
      if (last && c.pages.size() > 1) {
        for (int r = 8 + c.pages[p]; r <= 21; ++r)
          EXPECT_EQ(rows[static_cast<size_t>(r - 1)], std::string(80, ' ')) << "row " << r;
      }
      EXPECT_NE(rows[22].find("Press (ENTER) to Continue"), std::string::npos);
      EXPECT_EQ(rows[22].find("or (E) to Exit") == std::string::npos, last) << rows[22];
      newest -= c.pages[p];
    }
    EXPECT_EQ(Count(t.f.line.sent, kBlankRow), c.blanked);
  }
}

TEST(OwnerHistoryTest, RowShowsEachFieldInItsColumn) {
  ReportsFixture t;
  t.AddTenure("Maximiliana Featherstonehaug", "12", "03-01-1996", "Thundering Herd Of Ohio X");
  t.AddTenure("Cora Current", "C", "04-15-1996", "Bears");
  t.f.line.Type("\r");
  ASSERT_EQ(test::RunToExit([&] { ShowOwnerHistory(t.v); }), -1);
  //                 1234567890123456789012345678901234567890123456789012345678901234567890123456789
  EXPECT_EQ(t.screen().Row(8),
            "Cora Current                04-15-1996 C    98 % 41000   Bears                  ");
  // Thirty characters cut to 27, and the team to what fits before the screen's edge.
  EXPECT_EQ(t.screen().Row(9),
            "Maximiliana Featherstonehau 03-01-1996 12   98 % 41000   Thundering Herd Of Ohio");
  EXPECT_EQ(t.screen().Row(10), std::string(80, ' '));  // nothing wrapped onto the next row
  EXPECT_EQ(t.screen().At(8, 1).fg, 13);
  EXPECT_EQ(t.screen().At(9, 58).fg, 13);
}

TEST(OwnerHistoryTest, StatusLineSaysWhoOwnsTheTeamOrWhyNobodyDoes) {
  struct Case {
    const char* name;
    bool owner;
    const char* reset;  // nullptr: no RESET.DAT
    const char* text;
    int col;
  };
  const Case cases[] = {
      {"lost, lower case", false, "n\r\n", "Owner has lost the title.", 32},
      {"reset, spaced lower case", false, " y\r\n", "Sysop has reset the scores.", 32},
      {"no marker", false, nullptr, "", 28},
      {"takeover marker without an Owner", false, "K\r\n", "", 28},
      {"Owner present despite a reset", true, "Y\r\n", "Olive Owner", 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportsFixture t;
    t.AddPlayer("Bob Baker", "2000");
    if (c.owner) t.AddPlayer("  Olive Owner", "52000", "Y");
    t.AddTenure("Earlier Owner", "30", "01-02-2026");
    if (c.reset) t.dir.Write("RESET.DAT", c.reset);
    t.f.line.Type("\r");
    ASSERT_EQ(test::RunToExit([&] { ShowOwnerHistory(t.v); }), -1);
    const std::string text = c.text;
    EXPECT_EQ(t.screen().Text(3, 28, 70),
              std::string(static_cast<size_t>(c.col - 28), ' ') + text +
                  std::string(static_cast<size_t>(70 - c.col + 1) - text.size(), ' '));
    if (!text.empty()) {
      EXPECT_EQ(t.screen().At(3, c.col).fg, 14);
      EXPECT_EQ(t.screen().At(3, c.col).bg, 7);
    }
    EXPECT_EQ(t.dir.Exists("RESET.DAT"), c.reset != nullptr);
  }
}

TEST(OwnerHistoryTest, ExitAtThePromptReturnsAtOnce) {
  for (const char* key : {"e", "E"}) {
    ReportsFixture t;
    for (int i = 1; i <= 29; ++i)
      t.AddTenure(Numbered("Owner", i), std::to_string(i), "01-02-2026");
    t.f.line.Type(key);
    EXPECT_EQ(test::RunToExit([&] { ShowOwnerHistory(t.v); }), -1) << key;
    FlushOutput(t.f.door);
    EXPECT_EQ(Count(t.f.line.sent, "or (E) to Exit"), 1u) << key;
    EXPECT_EQ(Count(t.f.line.sent, "Press (ENTER) to Continue \x1b[0m"), 0u) << key;
    EXPECT_EQ(t.screen().Text(8, 1, 8), "Owner 29") << key;
  }
}

}  // namespace
}  // namespace fm

#include "reports/instructions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/door.h"
#include "support/fake_line.h"

namespace fm {
namespace {

using test::FakeDoor;

std::string RowText(const std::string& text, int col) {
  std::string row(80, ' ');
  row.replace(static_cast<size_t>(col - 1), text.size(), text);
  return row;
}

TEST(InstructionsTest, ExitAfterTheFirstPage) {
  for (const char* key : {"E", "e"}) {
    FakeDoor f;
    std::string row4;
    f.line.Type(key, 0, [&] { row4 = f.line.screen.Row(4); });
    EXPECT_EQ(test::RunToExit([&] { ShowInstructions(f.door); }), -1) << key;
    FlushOutput(f.door);
    EXPECT_EQ(f.line.screen.Text(1, 27, 49), "I n s t r u c t i o n s");
    EXPECT_EQ(
        row4,
        RowText("You will be asked a sports question and must identify the correct answer", 5));
    EXPECT_EQ(f.line.sent.find("List Owners:"), std::string::npos) << key;
  }
}

TEST(InstructionsTest, SecondPageCoversTheFirst) {
  FakeDoor f;
  std::vector<std::string> rows;  // rows 1-23 at the second prompt
  f.line.Type(" ").Type("E", 0, [&] {
    for (int r = 1; r <= 23; ++r) rows.push_back(f.line.screen.Row(r));
  });
  EXPECT_EQ(test::RunToExit([&] { ShowInstructions(f.door); }), -1);
  ASSERT_EQ(rows.size(), 23u);
  EXPECT_EQ(rows[0].substr(26, 23), "I n s t r u c t i o n s");  // the title stays
  struct Expected {
    int row;
    const char* text;
    int col;
  };
  const Expected page2[] = {
      {3, "List Owners:", 1},
      {4, "This will display the current Owner and all past Owners with their scores", 5},
      {5, "and teams.  The current Owner will have the letter 'C' in the (Days) column.", 1},
      {8, "", 1},
      {12, "", 1},
      {13, "                      TITLE                   SCORE NEEDED", 1},
      {14, "                      Water Person               0 to  3000", 1},
      {19, "                      Quarterback            20001 to 25000", 1},
      {20, "                      Coach                  25001 to 30000", 1},
      {21, "                      Manager                30001 to 40000", 1},
      {22, "                      General Manager        40001 and up", 1},
  };
  for (const Expected& e : page2)
    EXPECT_EQ(rows[static_cast<size_t>(e.row - 1)], RowText(e.text, e.col)) << "row " << e.row;
  // Words only the first page holds, in case a row above went unchecked.
  const char* page1_only[] = {"How to play", "identify",     "percentage ratio", "Score = Points",
                              "divided by",  "Points: 4000", "High Scores",      "all players"};
  for (int r = 3; r <= 22; ++r)
    for (const char* word : page1_only)
      EXPECT_EQ(rows[static_cast<size_t>(r - 1)].find(word), std::string::npos)
          << word << " on row " << r;
  EXPECT_EQ(f.line.screen.At(13, 23).fg, 11);
  EXPECT_EQ(f.line.screen.At(14, 23).fg, 7);
  EXPECT_EQ(f.line.screen.At(9, 1).fg, 14);
}

TEST(InstructionsTest, ThirdPageEndsWithEnterOnly) {
  FakeDoor f;
  std::vector<std::string> rows;
  bool enter_read = false;
  // E at the last prompt does not leave; only Enter does.
  f.line.Type(" ")
      .Type("x")
      .Type("E", 0,
            [&] {
              for (int r = 1; r <= 23; ++r) rows.push_back(f.line.screen.Row(r));
            })
      .Type("\r", 0, [&] { enter_read = true; });
  EXPECT_EQ(test::RunToExit([&] { ShowInstructions(f.door); }), -1);
  EXPECT_TRUE(enter_read);
  ASSERT_EQ(rows.size(), 23u);
  EXPECT_EQ(rows[2], RowText("Scoring:", 1));
  EXPECT_EQ(rows[16].substr(0, 20), "    You want to keep");
  EXPECT_EQ(
      rows[17],
      RowText("faster pace - so make a logicial guess if you do not know the answer.  If you", 1));
  EXPECT_EQ(rows[19],
            RowText("falls, making your score fall, you can drop a title.  So be careful when", 1));
  EXPECT_EQ(rows[20], RowText("answering if your the Owner.", 1));
  EXPECT_EQ(rows[21], std::string(80, ' '));
  EXPECT_NE(rows[22].find("Press (ENTER) to Continue"), std::string::npos);
  EXPECT_EQ(rows[22].find("(E) to Exit"), std::string::npos);
}

}  // namespace
}  // namespace fm

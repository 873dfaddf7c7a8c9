#include "game/records.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace fm {
namespace {

// Each field filled with its own letter, so an offset that is one off shows at once.
std::string Repeat(std::initializer_list<std::pair<char, size_t>> fields) {
  std::string out;
  for (auto [c, n] : fields) out.append(n, c);
  return out;
}

// A player record whose twelve fields are lettered a to l.
std::string LetteredPlayer() {
  return Repeat({{'a', 30},
                 {'b', 7},
                 {'c', 7},
                 {'d', 18},
                 {'e', 1},
                 {'f', 10},
                 {'g', 3},
                 {'h', 4},
                 {'i', 1},
                 {'j', 4},
                 {'k', 4},
                 {'l', 25}});
}

TEST(RecordsTest, PlayerFieldsSitAtTheirOffsets) {
  std::string bytes = LetteredPlayer();
  ASSERT_EQ(bytes.size(), kPlayerRecordLength);
  PlayerRecord r = ParsePlayerRecord(bytes);
  EXPECT_EQ(r.Name, std::string(30, 'a'));
  EXPECT_EQ(r.Points, std::string(7, 'b'));
  EXPECT_EQ(r.Score, std::string(7, 'c'));
  EXPECT_EQ(r.Title, std::string(18, 'd'));
  EXPECT_EQ(r.OwnerFlag, "e");
  EXPECT_EQ(r.LastPlayed, std::string(10, 'f'));
  EXPECT_EQ(r.Percent, "ggg");
  EXPECT_EQ(r.Asked, "hhhh");
  EXPECT_EQ(r.PlaysToday, "i");
  EXPECT_EQ(r.Correct, "jjjj");
  EXPECT_EQ(r.Wrong, "kkkk");
  EXPECT_EQ(r.Team, std::string(25, 'l'));
  EXPECT_EQ(FormatPlayerRecord(r), bytes);
}

TEST(RecordsTest, PlayerFieldViewsOfACutRecordAreCutToo) {
  // 40 bytes: the name, the points and three bytes of the score.
  const std::string bytes = LetteredPlayer().substr(0, 40);
  PlayerFields v = PlayerFieldsOf(bytes);
  EXPECT_EQ(v.Name, std::string(30, 'a'));
  EXPECT_EQ(v.Points, "bbbbbbb");
  EXPECT_EQ(v.Score, "ccc");
  EXPECT_EQ(v.Title, "");
  EXPECT_EQ(v.Team, "");
  // Parsed, the same record has every field at its width.
  PlayerRecord r = ParsePlayerRecord(bytes);
  EXPECT_EQ(r.Score, "ccc    ");
  EXPECT_EQ(r.Team, std::string(25, ' '));
}

// The flag as the list and the Owner lookup read it: Upper(Trim(flag)) == "Y".
TEST(RecordsTest, FlagsOwnerIsYInEitherCaseWithBlanksAround) {
  const std::pair<const char*, bool> cases[] = {
      {"Y", true},  {"y", true},   {" Y ", true},  {"  y", true}, {"N", false},   {"", false},
      {" ", false}, {"YY", false}, {"Y N", false}, {"n", false},  {"\tY", false},
  };
  for (const auto& [flag, owner] : cases) {
    EXPECT_EQ(FlagsOwner(flag), owner) << "\"" << flag << "\"";
    EXPECT_EQ(FlagsOwner(flag), Upper(Trim(flag)) == "Y") << "\"" << flag << "\"";
  }
}

TEST(RecordsTest, OwnerFieldsSitAtTheirOffsets) {
  std::string bytes =
      Repeat({{'a', 30}, {'b', 7}, {'c', 7}, {'d', 3}, {'e', 3}, {'f', 10}, {'g', 25}});
  ASSERT_EQ(bytes.size(), kOwnerRecordLength);
  OwnerRecord r = ParseOwnerRecord(bytes);
  EXPECT_EQ(r.Name, std::string(30, 'a'));
  EXPECT_EQ(r.Points, std::string(7, 'b'));
  EXPECT_EQ(r.Score, std::string(7, 'c'));
  EXPECT_EQ(r.Percent, "ddd");
  EXPECT_EQ(r.Days, "eee");
  EXPECT_EQ(r.Since, std::string(10, 'f'));
  EXPECT_EQ(r.Team, std::string(25, 'g'));
  EXPECT_EQ(FormatOwnerRecord(r), bytes);
}

TEST(RecordsTest, QuestionFieldsSitAtTheirOffsets) {
  std::string bytes = Repeat(
      {{'a', 3}, {'b', 51}, {'c', 51}, {'d', 35}, {'e', 35}, {'f', 35}, {'g', 35}, {'h', 1}});
  ASSERT_EQ(bytes.size(), kQuestionRecordLength);
  QuestionRecord r = ParseQuestionRecord(bytes);
  EXPECT_EQ(r.Number, "aaa");
  EXPECT_EQ(r.Line1, std::string(51, 'b'));
  EXPECT_EQ(r.Line2, std::string(51, 'c'));
  EXPECT_EQ(r.AnswerA, std::string(35, 'd'));
  EXPECT_EQ(r.AnswerB, std::string(35, 'e'));
  EXPECT_EQ(r.AnswerC, std::string(35, 'f'));
  EXPECT_EQ(r.AnswerD, std::string(35, 'g'));
  EXPECT_EQ(r.RightAnswer, "h");
  EXPECT_EQ(FormatQuestionRecord(r), bytes);
}

TEST(RecordsTest, FormatPadsShortAndCutsLongValues) {
  PlayerRecord p;
  p.Name = "Ann";
  p.Asked = "12345";
  p.Team = std::string(40, 'T');
  std::string bytes = FormatPlayerRecord(p);
  ASSERT_EQ(bytes.size(), kPlayerRecordLength);
  EXPECT_EQ(bytes.substr(0, 30), "Ann" + std::string(27, ' '));
  EXPECT_EQ(bytes.substr(76, 4), "1234");
  EXPECT_EQ(bytes.substr(89, 25), std::string(25, 'T'));
  EXPECT_EQ(bytes.substr(30, 46), std::string(46, ' '));

  OwnerRecord o;
  o.Days = "C";
  EXPECT_EQ(FormatOwnerRecord(o).size(), kOwnerRecordLength);
  EXPECT_EQ(FormatOwnerRecord(o).substr(47, 3), "C  ");

  QuestionRecord q;
  q.Number = "7";
  EXPECT_EQ(FormatQuestionRecord(q).size(), kQuestionRecordLength);
  EXPECT_EQ(FormatQuestionRecord(q).substr(0, 3), "7  ");
}

TEST(RecordsTest, ShortInputReadsAsBlankFields) {
  PlayerRecord r = ParsePlayerRecord("Bob");
  EXPECT_EQ(r.Name, "Bob" + std::string(27, ' '));
  EXPECT_EQ(r.Score, std::string(7, ' '));
  EXPECT_EQ(r.Team, std::string(25, ' '));
}

}  // namespace
}  // namespace fm

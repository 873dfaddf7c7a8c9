#include "game/records.h"

#include <gtest/gtest.h>

#include <string>

namespace fm {
namespace {

// Each field filled with its own letter, so an offset that is one off shows at once.
std::string Repeat(std::initializer_list<std::pair<char, size_t>> fields) {
  std::string out;
  for (auto [c, n] : fields) out.append(n, c);
  return out;
}

TEST(RecordsTest, PlayerFieldsSitAtTheirOffsets) {
  std::string bytes = Repeat({{'a', 30},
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

TEST(RecordsTest, PlayerFieldViewsAreTheParsedFields) {
  std::string bytes = Repeat({{'a', 30},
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
  for (size_t length : {kPlayerRecordLength, size_t{40}, size_t{0}}) {
    std::string_view record = std::string_view(bytes).substr(0, length);
    PlayerRecord r = ParsePlayerRecord(record);
    PlayerFields v = PlayerFieldsOf(record);
    // The views hold what the record holds; parsing pads what is missing with spaces.
    const std::pair<std::string_view, const std::string*> fields[] = {
        {v.Name, &r.Name},       {v.Points, &r.Points},       {v.Score, &r.Score},
        {v.Title, &r.Title},     {v.OwnerFlag, &r.OwnerFlag}, {v.LastPlayed, &r.LastPlayed},
        {v.Percent, &r.Percent}, {v.Asked, &r.Asked},         {v.PlaysToday, &r.PlaysToday},
        {v.Correct, &r.Correct}, {v.Wrong, &r.Wrong},         {v.Team, &r.Team}};
    for (const auto& [view, parsed] : fields) {
      EXPECT_EQ(std::string(view) + std::string(parsed->size() - view.size(), ' '), *parsed)
          << length;
    }
  }
  EXPECT_EQ(PlayerFieldsOf(bytes.substr(0, 40)).Points, "bbbbbbb");
  EXPECT_EQ(PlayerFieldsOf(bytes.substr(0, 40)).Score, "ccc");
  EXPECT_EQ(PlayerFieldsOf(bytes.substr(0, 40)).Team, "");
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

#include "game/records.h"

#include <initializer_list>

#include "door/text.h"

namespace fm {

namespace {

// Cuts bytes into fields of the given widths, in order.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  std::string Take(size_t width) {
    std::string out(pos_ < bytes_.size() ? bytes_.substr(pos_, width) : std::string_view());
    out.resize(width, ' ');
    pos_ += width;
    return out;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

std::string Join(std::initializer_list<std::pair<const std::string&, size_t>> fields) {
  std::string out;
  for (const auto& [value, width] : fields) out += FitField(value, width);
  return out;
}

}  // namespace

PlayerFields PlayerFieldsOf(std::string_view bytes) {
  size_t at = 0;
  auto take = [&](size_t width) {
    std::string_view field = at < bytes.size() ? bytes.substr(at, width) : std::string_view();
    at += width;
    return field;
  };
  PlayerFields r;
  r.Name = take(30);
  r.Points = take(7);
  r.Score = take(7);
  r.Title = take(18);
  r.OwnerFlag = take(1);
  r.LastPlayed = take(10);
  r.Percent = take(3);
  r.Asked = take(4);
  r.PlaysToday = take(1);
  r.Correct = take(4);
  r.Wrong = take(4);
  r.Team = take(25);
  return r;
}

PlayerRecord ParsePlayerRecord(std::string_view bytes) {
  FieldReader f(bytes);
  PlayerRecord r;
  r.Name = f.Take(30);
  r.Points = f.Take(7);
  r.Score = f.Take(7);
  r.Title = f.Take(18);
  r.OwnerFlag = f.Take(1);
  r.LastPlayed = f.Take(10);
  r.Percent = f.Take(3);
  r.Asked = f.Take(4);
  r.PlaysToday = f.Take(1);
  r.Correct = f.Take(4);
  r.Wrong = f.Take(4);
  r.Team = f.Take(25);
  return r;
}

std::string FormatPlayerRecord(const PlayerRecord& r) {
  return Join({{r.Name, 30},
               {r.Points, 7},
               {r.Score, 7},
               {r.Title, 18},
               {r.OwnerFlag, 1},
               {r.LastPlayed, 10},
               {r.Percent, 3},
               {r.Asked, 4},
               {r.PlaysToday, 1},
               {r.Correct, 4},
               {r.Wrong, 4},
               {r.Team, 25}});
}

OwnerRecord ParseOwnerRecord(std::string_view bytes) {
  FieldReader f(bytes);
  OwnerRecord r;
  r.Name = f.Take(30);
  r.Points = f.Take(7);
  r.Score = f.Take(7);
  r.Percent = f.Take(3);
  r.Days = f.Take(3);
  r.Since = f.Take(10);
  r.Team = f.Take(25);
  return r;
}

std::string FormatOwnerRecord(const OwnerRecord& r) {
  return Join({{r.Name, 30},
               {r.Points, 7},
               {r.Score, 7},
               {r.Percent, 3},
               {r.Days, 3},
               {r.Since, 10},
               {r.Team, 25}});
}

QuestionRecord ParseQuestionRecord(std::string_view bytes) {
  FieldReader f(bytes);
  QuestionRecord r;
  r.Number = f.Take(3);
  r.Line1 = f.Take(51);
  r.Line2 = f.Take(51);
  r.AnswerA = f.Take(35);
  r.AnswerB = f.Take(35);
  r.AnswerC = f.Take(35);
  r.AnswerD = f.Take(35);
  r.RightAnswer = f.Take(1);
  return r;
}

std::string FormatQuestionRecord(const QuestionRecord& r) {
  return Join({{r.Number, 3},
               {r.Line1, 51},
               {r.Line2, 51},
               {r.AnswerA, 35},
               {r.AnswerB, 35},
               {r.AnswerC, 35},
               {r.AnswerD, 35},
               {r.RightAnswer, 1}});
}

}  // namespace fm

#include "game/records.h"

#include <initializer_list>

#include "base/text.h"

namespace fm {

namespace {

// Cuts bytes into fields of the given widths, in order.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  // The field as it stands in bytes: shorter, or empty, where bytes end early.
  std::string_view View(size_t width) {
    std::string_view out = pos_ < bytes_.size() ? bytes_.substr(pos_, width) : std::string_view();
    pos_ += width;
    return out;
  }
  // The field at its full width, spaces for what is missing.
  std::string Take(size_t width) { return FitField(View(width), width); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

std::string Join(std::initializer_list<std::pair<const std::string&, size_t>> fields) {
  std::string out;
  for (const auto& [value, width] : fields) out += FitField(value, width);
  return out;
}

// The fields of a player record in file order, with their widths.
struct PlayerField {
  std::string PlayerRecord::*text;
  std::string_view PlayerFields::*view;
  size_t width;
};
constexpr PlayerField kPlayerLayout[] = {
    {&PlayerRecord::Name, &PlayerFields::Name, 30},
    {&PlayerRecord::Points, &PlayerFields::Points, 7},
    {&PlayerRecord::Score, &PlayerFields::Score, 7},
    {&PlayerRecord::Title, &PlayerFields::Title, 18},
    {&PlayerRecord::OwnerFlag, &PlayerFields::OwnerFlag, 1},
    {&PlayerRecord::LastPlayed, &PlayerFields::LastPlayed, 10},
    {&PlayerRecord::Percent, &PlayerFields::Percent, 3},
    {&PlayerRecord::Asked, &PlayerFields::Asked, 4},
    {&PlayerRecord::PlaysToday, &PlayerFields::PlaysToday, 1},
    {&PlayerRecord::Correct, &PlayerFields::Correct, 4},
    {&PlayerRecord::Wrong, &PlayerFields::Wrong, 4},
    {&PlayerRecord::Team, &PlayerFields::Team, 25},
};

}  // namespace

PlayerFields PlayerFieldsOf(std::string_view bytes) {
  FieldReader f(bytes);
  PlayerFields r;
  for (const PlayerField& field : kPlayerLayout) r.*field.view = f.View(field.width);
  return r;
}

PlayerRecord ParsePlayerRecord(std::string_view bytes) {
  const PlayerFields fields = PlayerFieldsOf(bytes);
  PlayerRecord r;
  for (const PlayerField& field : kPlayerLayout)
    r.*field.text = FitField(fields.*field.view, field.width);
  return r;
}

std::string FormatPlayerRecord(const PlayerRecord& r) {
  std::string out;
  out.reserve(kPlayerRecordLength);
  for (const PlayerField& field : kPlayerLayout) out += FitField(r.*field.text, field.width);
  return out;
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

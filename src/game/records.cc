#include "game/records.h"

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

// A text field of Record in file order, with its width.
template <typename Record>
struct TextField {
  std::string Record::*text;
  size_t width;
};

template <typename Field, size_t N>
constexpr size_t TotalWidth(const Field (&layout)[N]) {
  size_t total = 0;
  for (const Field& field : layout) total += field.width;
  return total;
}

template <typename Record, size_t N>
Record ParseWith(const TextField<Record> (&layout)[N], std::string_view bytes) {
  FieldReader f(bytes);
  Record r;
  for (const TextField<Record>& field : layout) r.*field.text = f.Take(field.width);
  return r;
}

template <typename Record, size_t N>
std::string FormatWith(const TextField<Record> (&layout)[N], const Record& r) {
  std::string out;
  out.reserve(TotalWidth(layout));
  for (const TextField<Record>& field : layout) out += FitField(r.*field.text, field.width);
  return out;
}

// The fields of a player record in file order, with their widths; the scans read them as
// views as well.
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
static_assert(TotalWidth(kPlayerLayout) == kPlayerRecordLength);

constexpr TextField<OwnerRecord> kOwnerLayout[] = {
    {&OwnerRecord::Name, 30},   {&OwnerRecord::Points, 7}, {&OwnerRecord::Score, 7},
    {&OwnerRecord::Percent, 3}, {&OwnerRecord::Days, 3},   {&OwnerRecord::Since, 10},
    {&OwnerRecord::Team, 25},
};
static_assert(TotalWidth(kOwnerLayout) == kOwnerRecordLength);

constexpr TextField<QuestionRecord> kQuestionLayout[] = {
    {&QuestionRecord::Number, 3},   {&QuestionRecord::Line1, 51},
    {&QuestionRecord::Line2, 51},   {&QuestionRecord::AnswerA, 35},
    {&QuestionRecord::AnswerB, 35}, {&QuestionRecord::AnswerC, 35},
    {&QuestionRecord::AnswerD, 35}, {&QuestionRecord::RightAnswer, 1},
};
static_assert(TotalWidth(kQuestionLayout) == kQuestionRecordLength);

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
  return ParseWith(kOwnerLayout, bytes);
}

std::string FormatOwnerRecord(const OwnerRecord& r) {
  return FormatWith(kOwnerLayout, r);
}

QuestionRecord ParseQuestionRecord(std::string_view bytes) {
  return ParseWith(kQuestionLayout, bytes);
}

std::string FormatQuestionRecord(const QuestionRecord& r) {
  return FormatWith(kQuestionLayout, r);
}

}  // namespace fm

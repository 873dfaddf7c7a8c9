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

// The fields of a player record in file order, with their places; the scans read them as
// views as well.
struct PlayerField {
  std::string PlayerRecord::*text;
  std::string_view PlayerFields::*view;
  FieldPlace place;
};
namespace pf = player_field;
constexpr PlayerField kPlayerLayout[] = {
    {&PlayerRecord::Name, &PlayerFields::Name, pf::kName},
    {&PlayerRecord::Points, &PlayerFields::Points, pf::kPoints},
    {&PlayerRecord::Score, &PlayerFields::Score, pf::kScore},
    {&PlayerRecord::Title, &PlayerFields::Title, pf::kTitle},
    {&PlayerRecord::OwnerFlag, &PlayerFields::OwnerFlag, pf::kOwnerFlag},
    {&PlayerRecord::LastPlayed, &PlayerFields::LastPlayed, pf::kLastPlayed},
    {&PlayerRecord::Percent, &PlayerFields::Percent, pf::kPercent},
    {&PlayerRecord::Asked, &PlayerFields::Asked, pf::kAsked},
    {&PlayerRecord::PlaysToday, &PlayerFields::PlaysToday, pf::kPlaysToday},
    {&PlayerRecord::Correct, &PlayerFields::Correct, pf::kCorrect},
    {&PlayerRecord::Wrong, &PlayerFields::Wrong, pf::kWrong},
    {&PlayerRecord::Team, &PlayerFields::Team, pf::kTeam},
};

// Each field follows the one before it, and together they fill the record.
constexpr bool FieldsFillTheRecord() {
  size_t at = 0;
  for (const PlayerField& field : kPlayerLayout) {
    if (field.place.offset != at) return false;
    at += field.place.width;
  }
  return at == kPlayerRecordLength;
}
static_assert(FieldsFillTheRecord());

// The field at place in bytes: shorter, or empty, where bytes end early.
std::string_view FieldAt(std::string_view bytes, FieldPlace place) {
  return place.offset < bytes.size() ? bytes.substr(place.offset, place.width) : std::string_view();
}

constexpr TextField<OwnerRecord> kOwnerLayout[] = {
    {&OwnerRecord::Name, 30},   {&OwnerRecord::Points, 7}, {&OwnerRecord::Score, 7},
    {&OwnerRecord::Percent, 3}, {&OwnerRecord::Days, 3},   {&OwnerRecord::Since, 10},
    {&OwnerRecord::Team, 25},
};
static_assert(TotalWidth(kOwnerLayout) == kOwnerRecordLength);

constexpr FieldPlace kQuestionNumber{0, 3};
constexpr TextField<QuestionRecord> kQuestionLayout[] = {
    {&QuestionRecord::Number, kQuestionNumber.width},
    {&QuestionRecord::Line1, 51},
    {&QuestionRecord::Line2, 51},
    {&QuestionRecord::AnswerA, 35},
    {&QuestionRecord::AnswerB, 35},
    {&QuestionRecord::AnswerC, 35},
    {&QuestionRecord::AnswerD, 35},
    {&QuestionRecord::RightAnswer, 1},
};
static_assert(TotalWidth(kQuestionLayout) == kQuestionRecordLength);

}  // namespace

// Field by field rather than through the table: a scan of the whole file calls this once a
// record, and the compiler makes constant offsets of these.
PlayerFields PlayerFieldsOf(std::string_view bytes) {
  PlayerFields r;
  r.Name = FieldAt(bytes, pf::kName);
  r.Points = FieldAt(bytes, pf::kPoints);
  r.Score = FieldAt(bytes, pf::kScore);
  r.Title = FieldAt(bytes, pf::kTitle);
  r.OwnerFlag = FieldAt(bytes, pf::kOwnerFlag);
  r.LastPlayed = FieldAt(bytes, pf::kLastPlayed);
  r.Percent = FieldAt(bytes, pf::kPercent);
  r.Asked = FieldAt(bytes, pf::kAsked);
  r.PlaysToday = FieldAt(bytes, pf::kPlaysToday);
  r.Correct = FieldAt(bytes, pf::kCorrect);
  r.Wrong = FieldAt(bytes, pf::kWrong);
  r.Team = FieldAt(bytes, pf::kTeam);
  return r;
}

bool IsBlankRecord(std::string_view bytes) {
  // A plain loop: a real record ends it at its first byte, a blank one is read through.
  for (char c : bytes)
    if (c != '\0' && c != ' ') return false;
  return true;
}

bool FlagsOwner(std::string_view flag) {
  const size_t begin = flag.find_first_not_of(' ');
  if (begin == std::string_view::npos) return false;
  return flag.find_last_not_of(' ') == begin && (flag[begin] == 'Y' || flag[begin] == 'y');
}

std::string OwnerFlagField(bool owner) {
  return owner ? "Y" : "N";
}

PlayerRecord ParsePlayerRecord(std::string_view bytes) {
  PlayerRecord r;
  for (const PlayerField& field : kPlayerLayout)
    r.*field.text = FitField(FieldAt(bytes, field.place), field.place.width);
  return r;
}

std::string FormatPlayerRecord(const PlayerRecord& r) {
  std::string out;
  out.reserve(kPlayerRecordLength);
  for (const PlayerField& field : kPlayerLayout) out += FitField(r.*field.text, field.place.width);
  return out;
}

OwnerRecord ParseOwnerRecord(std::string_view bytes) {
  return ParseWith(kOwnerLayout, bytes);
}

std::string FormatOwnerRecord(const OwnerRecord& r) {
  return FormatWith(kOwnerLayout, r);
}

std::string_view QuestionNumberOf(std::string_view bytes) {
  return FieldAt(bytes, kQuestionNumber);
}

QuestionRecord ParseQuestionRecord(std::string_view bytes) {
  return ParseWith(kQuestionLayout, bytes);
}

std::string FormatQuestionRecord(const QuestionRecord& r) {
  return FormatWith(kQuestionLayout, r);
}

}  // namespace fm

#include "store/question_file.h"

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/record_file.h"
#include "base/text.h"
#include "game/question_bank.h"
#include "store/visit_state.h"

namespace fm {

namespace {

constexpr int kPlaceLoadQuestion = 2201;
// The door only reads the bank: a missing one is never created (nor the target of a link
// left dangling where it was), and reads as holding no question.
constexpr RecordFile::Mode kBankMode = RecordFile::Mode::kReadIfPresent;

void ShuffleOrder(Visit& v) {
  ShuffleQuestionOrder(v.random, v.QuestionOrder);
  v.DrawCounter = 0;
}

// Counts the question found in the visit's figures and unscrambles it into v.question.
void TakeQuestion(Visit& v, const QuestionRecord& r) {
  ++v.player.Asked;
  ++v.QuestionCount;
  v.question = UnscrambleQuestion(r);
}

}  // namespace

void InitQuestionOrder(Visit& v) {
  v.random.seed(
      static_cast<std::mt19937::result_type>(SecondsSinceMidnight(v.door.clock->LocalTime())));
  ShuffleOrder(v);
}

int16_t DrawQuestion(Visit& v) {
  // A visit that outlasts the order starts a fresh one rather than running off its end.
  if (v.DrawCounter >= static_cast<int>(v.QuestionOrder.size())) ShuffleOrder(v);
  return v.QuestionOrder[static_cast<size_t>(v.DrawCounter++)];
}

bool LoadQuestion(Visit& v, int16_t number) {
  RecordFile f(v.QuestionFile, kQuestionRecordLength, kPlaceLoadQuestion, kBankMode);
  std::string wanted = NumberText(number);
  bool found = false;
  f.Scan([&](int64_t, std::string_view record) {
    QuestionRecord r = ParseQuestionRecord(record);
    if (Trim(r.Number) != wanted) return true;
    TakeQuestion(v, r);
    found = true;
    return false;
  });
  return found;
}

bool LoadNextQuestion(Visit& v) {
  // One pass over the bank learns which numbers it holds and keeps the first record of each
  // (at most 306 of them), so the draw that skips numbers the bank lacks needs no second one.
  std::vector<std::string> first(kQuestionSlots + 1);
  int held = 0;
  {
    RecordFile f(v.QuestionFile, kQuestionRecordLength, kPlaceLoadQuestion, kBankMode);
    f.Scan([&](int64_t, std::string_view record) {
      const auto n = static_cast<size_t>(DrawableNumber(ParseQuestionRecord(record).Number));
      if (n == 0 || !first[n].empty()) return true;
      first[n] = record;
      return ++held < kQuestionSlots;
    });
  }
  if (held == 0) return false;
  int16_t number = DrawQuestion(v);
  while (first[static_cast<size_t>(number)].empty()) number = DrawQuestion(v);
  TakeQuestion(v, ParseQuestionRecord(first[static_cast<size_t>(number)]));
  return true;
}

bool QuestionBankExists(const Visit& v) {
  return RecordFile(v.QuestionFile, kQuestionRecordLength, kPlaceLoadQuestion, kBankMode).Exists();
}

}  // namespace fm

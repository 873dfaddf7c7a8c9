#include "store/question_file.h"

#include <bitset>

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

std::bitset<kQuestionSlots + 1> NumbersInBank(const Visit& v) {
  std::bitset<kQuestionSlots + 1> held;
  RecordFile f(v.QuestionFile, kQuestionRecordLength, kPlaceLoadQuestion, kBankMode);
  f.Scan([&](int64_t, std::string_view record) {
    held.set(static_cast<size_t>(DrawableNumber(ParseQuestionRecord(record).Number)));
    return true;
  });
  held.reset(0);
  return held;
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
    ++v.player.Asked;
    ++v.QuestionCount;
    v.question = UnscrambleQuestion(r);
    found = true;
    return false;
  });
  return found;
}

bool LoadNextQuestion(Visit& v) {
  // A number held but not found means that the bank changed between the two reads (the sysop
  // replacing it): look at it again, a few times at most.
  for (int look = 0; look < 3; ++look) {
    std::bitset<kQuestionSlots + 1> held = NumbersInBank(v);
    if (held.none()) return false;
    int16_t number = DrawQuestion(v);
    while (!held.test(static_cast<size_t>(number))) number = DrawQuestion(v);
    if (LoadQuestion(v, number)) return true;
  }
  return false;
}

bool QuestionBankExists(const Visit& v) {
  return RecordFile(v.QuestionFile, kQuestionRecordLength, kPlaceLoadQuestion, kBankMode).Exists();
}

}  // namespace fm

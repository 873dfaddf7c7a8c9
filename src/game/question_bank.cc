#include "game/question_bank.h"

#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/record_file.h"
#include "base/text.h"
#include "game/visit_state.h"

namespace fm {

namespace {

constexpr int kPlaceLoadQuestion = 2201;
// The door only reads the bank: a missing one is never created (nor the target of a link
// left dangling where it was), and reads as holding no question.
constexpr RecordFile::Mode kBankMode = RecordFile::Mode::kReadIfPresent;

// Uniform in [0, 1): a 32-bit draw over 2^32 can never reach 1.
double UniformUnit(std::mt19937& random) {
  return static_cast<double>(random()) / 4294967296.0;
}

// Every position is swapped with one drawn from the whole range, not only the part not yet
// visited, as the bank has always been shuffled.
void ShuffleQuestionOrder(Visit& v) {
  v.QuestionOrder.resize(kQuestionSlots);
  for (int i = 0; i < kQuestionSlots; ++i) v.QuestionOrder[i] = static_cast<int16_t>(i + 1);
  for (int i = 0; i < kQuestionSlots; ++i) {
    int j = static_cast<int>(UniformUnit(v.random) * kQuestionSlots);
    std::swap(v.QuestionOrder[i], v.QuestionOrder[j]);
  }
  v.DrawCounter = 0;
}

CurrentQuestion UnscrambleQuestion(const QuestionRecord& r) {
  CurrentQuestion q;
  q.Line1 = Unscramble(kScrambleKey, r.Line1);
  q.Line2 = Unscramble(kScrambleKey, r.Line2);
  q.AnswerA = Unscramble(kScrambleKey, r.AnswerA);
  q.AnswerB = Unscramble(kScrambleKey, r.AnswerB);
  q.AnswerC = Unscramble(kScrambleKey, r.AnswerC);
  q.AnswerD = Unscramble(kScrambleKey, r.AnswerD);
  q.RightAnswer = Unscramble(kScrambleKey, r.RightAnswer);
  return q;
}

// The numbers 1..306 that a draw can find in the bank: a trimmed Number field that is the
// decimal text of one of them, as LoadQuestion matches it.
int DrawableNumber(std::string_view field) {
  std::string t = Trim(field);
  if (t.empty() || t.size() > 3 || t[0] == '0') return 0;
  int n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= kQuestionSlots ? n : 0;
}

// Counts the question found in the visit's figures and unscrambles it into v.question.
void TakeQuestion(Visit& v, const QuestionRecord& r) {
  ++v.player.Asked;
  ++v.QuestionCount;
  v.question = UnscrambleQuestion(r);
}

}  // namespace

std::string Unscramble(std::string_view key, std::string_view text) {
  std::string out(text);
  if (key.empty()) return out;
  size_t k = 0;
  for (char& c : out) {
    c = static_cast<char>(c ^ key[k]);
    k = (k + 1) % key.size();
  }
  return out;
}

void InitQuestionOrder(Visit& v) {
  v.random.seed(
      static_cast<std::mt19937::result_type>(SecondsSinceMidnight(v.door.clock->LocalTime())));
  ShuffleQuestionOrder(v);
}

int16_t DrawQuestion(Visit& v) {
  // A visit that outlasts the order starts a fresh one rather than running off its end.
  if (v.DrawCounter >= static_cast<int>(v.QuestionOrder.size())) ShuffleQuestionOrder(v);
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

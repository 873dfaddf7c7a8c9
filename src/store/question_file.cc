#include "store/question_file.h"

#include <string>
#include <vector>

#include "base/record_file.h"
#include "base/text.h"

namespace fm {

namespace {

constexpr int kPlaceLoadQuestion = 2201;
// The door only reads the bank: a missing one is never created (nor the target of a link
// left dangling where it was), and reads as holding no question.
constexpr RecordFile::Mode kBankMode = RecordFile::Mode::kReadIfPresent;

}  // namespace

std::optional<CurrentQuestion> LoadQuestion(const std::string& question_file, int16_t number) {
  RecordFile f(question_file, kQuestionRecordLength, kPlaceLoadQuestion, kBankMode);
  std::string wanted = NumberText(number);
  std::optional<CurrentQuestion> found;
  f.Scan([&](int64_t, std::string_view record) {
    QuestionRecord r = ParseQuestionRecord(record);
    if (Trim(r.Number) != wanted) return true;
    found = UnscrambleQuestion(r);
    return false;
  });
  return found;
}

std::optional<CurrentQuestion> LoadNextQuestion(const std::string& question_file,
                                                QuestionDraw& draw) {
  // One pass over the bank learns which numbers it holds and keeps the first record of each
  // (at most 306 of them), so the draw that skips numbers the bank lacks needs no second one.
  std::vector<std::string> first(kQuestionSlots + 1);
  int held = 0;
  {
    RecordFile f(question_file, kQuestionRecordLength, kPlaceLoadQuestion, kBankMode);
    f.Scan([&](int64_t, std::string_view record) {
      const auto n = static_cast<size_t>(DrawableNumber(ParseQuestionRecord(record).Number));
      if (n == 0 || !first[n].empty()) return true;
      first[n] = record;
      return ++held < kQuestionSlots;
    });
  }
  if (held == 0) return std::nullopt;
  int16_t number = DrawQuestion(draw);
  while (first[static_cast<size_t>(number)].empty()) number = DrawQuestion(draw);
  return UnscrambleQuestion(ParseQuestionRecord(first[static_cast<size_t>(number)]));
}

bool QuestionBankExists(const std::string& question_file) {
  return RecordFile(question_file, kQuestionRecordLength, kPlaceLoadQuestion, kBankMode).Exists();
}

}  // namespace fm

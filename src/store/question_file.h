// The question bank FMQUEST1.DAT as a visit reads it: the visit's order of question numbers,
// and the lookup of a question by number. The bank is only ever read: a missing one is not
// created and holds no question.
#ifndef FIELDMARK_STORE_QUESTION_FILE_H_
#define FIELDMARK_STORE_QUESTION_FILE_H_

#include <cstdint>

namespace fm {

struct Visit;

// Shuffles 1..306 into v.QuestionOrder, seeded from the seconds since midnight.
void InitQuestionOrder(Visit& v);
// The next number of the order (shuffles again after the 306th).
int16_t DrawQuestion(Visit& v);
// Finds question number in the bank and unscrambles it into v.question; on success counts
// it in Asked and QuestionCount. False when the bank has no such question.
bool LoadQuestion(Visit& v, int16_t number);
// Draws until a number the bank holds comes, and loads that question, reading the bank once
// from start to end (no more than that per load). False only when the bank holds no question
// numbered 1 to 306: however the order runs out and is shuffled
// again, every number comes within two orders, so a bank of one question always plays.
bool LoadNextQuestion(Visit& v);
// False when the bank's file does not exist (for the log: why no question could be loaded).
bool QuestionBankExists(const Visit& v);

}  // namespace fm

#endif  // FIELDMARK_STORE_QUESTION_FILE_H_

// The plain records of the game's data files and of the caller's figures in memory.
//
// PLAYERS.DAT   114-byte records: Name 30, Points 7, Score 7, Title 18, OwnerFlag 1,
//               LastPlayed 10, Percent 3, Asked 4, PlaysToday 1, Correct 4, Wrong 4, Team 25.
// OWNRLIST.DAT  85-byte records: Name 30, Points 7, Score 7, Percent 3, Days 3, Since 10,
//               Team 25; Days is "C" for the tenure still running.
// FMQUEST1.DAT  246-byte records: Number 3 (plain), Line1 51, Line2 51, AnswerA..D 35 each,
//               RightAnswer 1, all but Number scrambled.
// Every field is text, left-aligned and padded with spaces; a longer value is cut to the
// field keeping its left part. A partial record at the end of a file is not counted.
#ifndef FIELDMARK_GAME_RECORDS_H_
#define FIELDMARK_GAME_RECORDS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

constexpr size_t kPlayerRecordLength = 114;
constexpr size_t kOwnerRecordLength = 85;
constexpr size_t kQuestionRecordLength = 246;

// Fields as stored, padding included.
struct PlayerRecord {
  std::string Name, Points, Score, Title, OwnerFlag, LastPlayed, Percent, Asked, PlaysToday,
      Correct, Wrong, Team;
};

struct OwnerRecord {
  std::string Name, Points, Score, Percent, Days, Since, Team;
};

struct QuestionRecord {
  std::string Number, Line1, Line2, AnswerA, AnswerB, AnswerC, AnswerD, RightAnswer;
};

// Where a field stands in its record.
struct FieldPlace {
  size_t offset;
  size_t width;
};
// The fields of a player record, in file order.
namespace player_field {
constexpr FieldPlace kName{0, 30}, kPoints{30, 7}, kScore{37, 7}, kTitle{44, 18}, kOwnerFlag{62, 1},
    kLastPlayed{63, 10}, kPercent{73, 3}, kAsked{76, 4}, kPlaysToday{80, 1}, kCorrect{81, 4},
    kWrong{85, 4}, kTeam{89, 25};
}  // namespace player_field

// The fields of a player record as views into its bytes, for scans of the whole file that
// look at every record and keep few: nothing is copied. A short record has short fields.
struct PlayerFields {
  std::string_view Name, Points, Score, Title, OwnerFlag, LastPlayed, Percent, Asked, PlaysToday,
      Correct, Wrong, Team;
};
PlayerFields PlayerFieldsOf(std::string_view bytes);

// The Number field of a question record as it stands in its bytes, for the scan of the whole
// bank at every question: the rest of the record is not split up.
std::string_view QuestionNumberOf(std::string_view bytes);

// An OwnerFlag field that flags the Owner: "Y" in either case, with blanks around it or not.
// Any other letter, or none, is not the Owner.
bool FlagsOwner(std::string_view owner_flag);
// The OwnerFlag field as the door writes it: "Y" for the Owner, "N" for everyone else.
std::string OwnerFlagField(bool owner);

// A record of nothing but NUL and blank bytes: no player and no tenure, but what a sparse or
// zero-filled file holds. The lists pass over it.
bool IsBlankRecord(std::string_view bytes);

// Splits a whole record into its fields; Format* pads or cuts each field and joins them.
PlayerRecord ParsePlayerRecord(std::string_view bytes);
std::string FormatPlayerRecord(const PlayerRecord& r);
OwnerRecord ParseOwnerRecord(std::string_view bytes);
std::string FormatOwnerRecord(const OwnerRecord& r);
QuestionRecord ParseQuestionRecord(std::string_view bytes);
std::string FormatQuestionRecord(const QuestionRecord& r);

// The caller's figures for the whole visit.
struct CurrentPlayer {
  std::string Name;
  std::string Title;
  bool IsOwner = false;  // the record's flag as FlagsOwner reads it
  int32_t Points = 0;    // whole points; only ever multiples of 500 below 10,000,000
  int32_t Score = 0;
  // The percent as the board shows it and the record keeps it: a new player's "0", "100", or
  // ComputePercent's digits and a blank; the score is worked from its number.
  std::string Percent = "0";
  std::string LastPlayed;
  int16_t Asked = 0;
  int16_t Correct = 0;
  int16_t Wrong = 0;
  int16_t PlaysToday = 0;
  std::string Team;
  int64_t RecordNumber = 0;  // 0 until a new player's record is first written
  bool NewPlayer = false;    // no record yet when the visit began
};

// The current Owner as found in PLAYERS.DAT.
struct OwnerSnapshot {
  PlayerRecord record;
  int64_t RecordNumber = 0;
};

// The question on the board, unscrambled, each text at its full field width.
struct CurrentQuestion {
  std::string Line1, Line2, AnswerA, AnswerB, AnswerC, AnswerD, RightAnswer;
};

}  // namespace fm

#endif  // FIELDMARK_GAME_RECORDS_H_

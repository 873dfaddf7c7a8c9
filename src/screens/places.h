// Where the game writes its changing fields over the panels, and in which colours. The
// panels never draw these fields; the play, the menu, the new-player and ownership steps
// write them with PrintAt (rows 1-23, columns 1-80; colours are PC colour numbers).
#ifndef FIELDMARK_SCREENS_PLACES_H_
#define FIELDMARK_SCREENS_PLACES_H_

#include <string_view>

namespace fm {

// --- Game board -----------------------------------------------------------------------------
// Every field but the answer key and the message is bright white on green, line break after.
inline constexpr int kBoardFieldFg = 15;
inline constexpr int kBoardFieldBg = 2;

inline constexpr int kBoardQuestionRow = 4;   // the question's first line
inline constexpr int kBoardQuestionRow2 = 5;  // and its second
inline constexpr int kBoardQuestionCol = 20;
inline constexpr int kBoardQuestionWidth = 52;  // columns 20-71

inline constexpr int kBoardChoiceRow = 8;  // choice A; B, C and D on the three rows below
inline constexpr int kBoardChoiceCol = 30;
inline constexpr int kBoardChoiceWidth = 42;  // columns 30-71

// The answer key between the brackets of "[ ]": blanked with one space, then read there,
// light green on green.
inline constexpr int kBoardAnswerRow = 13;
inline constexpr int kBoardAnswerCol = 50;
inline constexpr int kBoardAnswerFg = 10;

inline constexpr int kBoardFiguresRow = 15;
inline constexpr int kBoardPointsCol = 19;
inline constexpr int kBoardPointsWidth = 14;  // columns 19-32
inline constexpr int kBoardPercentCol = 42;
inline constexpr int kBoardPercentWidth = 3;  // columns 42-44, the "%" at 45
inline constexpr int kBoardScoreCol = 58;
inline constexpr int kBoardScoreWidth = 14;  // columns 58-71

inline constexpr int kBoardCountRow = 17;  // the number, " of ", the total
inline constexpr int kBoardCountCol = 28;
inline constexpr int kBoardCountWidth = 16;  // columns 28-43
inline constexpr int kBoardTitleRow = 17;
inline constexpr int kBoardTitleCol = 51;
inline constexpr int kBoardTitleWidth = 21;  // columns 51-71

// Title messages, yellow on green, later overwritten by as many spaces in grey on green.
inline constexpr int kBoardMessageRow = 18;
inline constexpr int kBoardMessageFirstCol = 9;
inline constexpr int kBoardMessageLastCol = 71;
inline constexpr int kBoardMessageFg = 14;
inline constexpr int kBoardMessageClearFg = 7;

// --- Main menu ------------------------------------------------------------------------------
// The selection field between the brackets of "[ ]": blanked, then read, bright blue on grey.
inline constexpr int kMenuKeyRow = 17;
inline constexpr int kMenuKeyCol = 51;
inline constexpr int kMenuKeyFg = 9;
inline constexpr int kMenuKeyBg = 7;
// Refusals below the frame, bright magenta on black.
inline constexpr int kMenuMessageRow = 22;
inline constexpr int kMenuMessageFg = 13;
inline constexpr int kMenuMessageBg = 0;

// --- New-player panel -----------------------------------------------------------------------
// The team name, read between the brackets, black on grey.
inline constexpr int kTeamFieldRow = 15;
inline constexpr int kTeamFieldCol = 29;
inline constexpr int kTeamFieldWidth = 25;  // columns 29-53, the "]" at 54
inline constexpr int kTeamFieldFg = 0;
inline constexpr int kTeamFieldBg = 7;

// --- New-Owner plaque -----------------------------------------------------------------------
// The new Owner's name: these three spaces and the trimmed name, centred, yellow on grey.
inline constexpr int kOwnerNameRow = 8;
inline constexpr std::string_view kOwnerNameLead = "   ";
inline constexpr int kOwnerNameFg = 14;
inline constexpr int kOwnerNameBg = 7;
inline constexpr int kOwnerNameFirstCol = 17;  // the plaque's grey interior
inline constexpr int kOwnerNameLastCol = 64;

// --- Owner's list frame ---------------------------------------------------------------------
// The status text after "Owner:" in the inner box, and the list under the headings.
inline constexpr int kOwnerStatusRow = 3;
inline constexpr int kOwnerStatusCol = 28;
inline constexpr int kOwnerStatusLastCol = 62;
inline constexpr int kOwnerListFirstRow = 8;
// The headings' columns on row 7.
inline constexpr int kOwnerListNameCol = 1;
inline constexpr int kOwnerListAcquiredCol = 29;
inline constexpr int kOwnerListDaysCol = 40;
inline constexpr int kOwnerListPercentCol = 45;
inline constexpr int kOwnerListScoreCol = 50;
inline constexpr int kOwnerListTeamCol = 58;

}  // namespace fm

#endif  // FIELDMARK_SCREENS_PLACES_H_

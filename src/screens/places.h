// Where the game writes its changing fields and messages over the panels, and in which
// colours: every position the game, the reports and the visit write at, and nowhere else.
// The panels never draw these fields; the play, the menu, the new-player and ownership steps
// and the lists write them with PrintAt (rows 1-23, columns 1-80; colours are PC colour
// numbers).
#ifndef FIELDMARK_SCREENS_PLACES_H_
#define FIELDMARK_SCREENS_PLACES_H_

#include <cstddef>
#include <string_view>

namespace fm {

inline constexpr int kScreenCols = 80;

// --- Game board -----------------------------------------------------------------------------
// Every field but the answer key and the message is bright white on green, line break after.
inline constexpr int kBoardFieldFg = 15;
inline constexpr int kBoardFieldBg = 2;

inline constexpr int kBoardQuestionRow = 4;   // the question's first line
inline constexpr int kBoardQuestionRow2 = 5;  // and its second
inline constexpr int kBoardQuestionCol = 20;

inline constexpr int kBoardChoiceRow = 8;  // choice A; B, C and D on the three rows below
inline constexpr int kBoardChoiceCol = 30;

// The answer key between the brackets of "[ ]": blanked with one space, then read there,
// light green on green.
inline constexpr int kBoardAnswerRow = 13;
inline constexpr int kBoardAnswerCol = 50;
inline constexpr int kBoardAnswerFg = 10;

inline constexpr int kBoardFiguresRow = 15;
inline constexpr int kBoardPointsCol = 19;
inline constexpr int kBoardPercentCol = 42;
inline constexpr int kBoardScoreCol = 58;

inline constexpr int kBoardCountRow = 17;  // the number, " of ", the total
inline constexpr int kBoardCountCol = 28;
inline constexpr int kBoardTitleRow = 17;
inline constexpr int kBoardTitleCol = 51;

// Title messages, yellow on green, later overwritten by as many spaces in grey on green.
inline constexpr int kBoardMessageRow = 18;
inline constexpr int kBoardMessageFg = 14;
inline constexpr int kBoardMessageClearFg = 7;
// Where each message of the row starts; a message with no column here is centred.
inline constexpr int kBoardCorrectCol = 35;    // "< Correct! >"
inline constexpr int kBoardIncorrectCol = 34;  // "< Incorrect! >"
inline constexpr int kBoardMovedUpCol = 22;    // the caller moved up in title
inline constexpr int kBoardDemotedCol = 25;    // the caller was demoted

// --- Main menu ------------------------------------------------------------------------------
// The selection field between the brackets of "[ ]": blanked, then read, bright blue on grey.
inline constexpr int kMenuKeyRow = 17;
inline constexpr int kMenuKeyCol = 51;
inline constexpr int kMenuKeyFg = 9;
inline constexpr int kMenuKeyBg = 7;
// Refusals below the frame, bright magenta on black, centred but for the Owner's.
inline constexpr int kMenuMessageRow = 22;
inline constexpr int kMenuMessageFg = 13;
inline constexpr int kMenuMessageBg = 0;
inline constexpr int kMenuOwnerRefusalCol = 9;
// The settings (S) above the frame, centred, in the refusals' colours: the plays a day on
// this row, the questions a play on the row below.
inline constexpr int kMenuSettingsRow = 1;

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

// --- Owner's list frame ---------------------------------------------------------------------
// The status after "Owner:" in the inner box, yellow on grey: the Owner's name at
// kOwnerStatusCol, or why there is none at kOwnerStatusNoteCol.
inline constexpr int kOwnerStatusRow = 3;
inline constexpr int kOwnerStatusCol = 28;
inline constexpr int kOwnerStatusNoteCol = 32;
inline constexpr int kOwnerStatusFg = 14;
inline constexpr int kOwnerStatusBg = 7;
// The tenures under the headings of row 7, bright magenta on black, 14 to a page; each field
// at its heading's column, the name and team cut to their widths (the team would run two
// columns past the screen's edge and wrap onto the row below).
inline constexpr int kOwnerListFirstRow = 8;
inline constexpr int kOwnerListRows = 14;
inline constexpr int kOwnerListFg = 13;
inline constexpr int kOwnerListNameCol = 1;
inline constexpr size_t kOwnerListNameWidth = 27;
inline constexpr int kOwnerListAcquiredCol = 29;
inline constexpr int kOwnerListDaysCol = 40;
inline constexpr int kOwnerListPercentCol = 45;
inline constexpr int kOwnerListScoreCol = 50;
inline constexpr int kOwnerListTeamCol = 58;
inline constexpr size_t kOwnerListTeamWidth = 23;
// "Nobody has ever been an Owner ..." when there is no list, in the list's colour.
inline constexpr int kOwnerNobodyRow = 22;
inline constexpr int kOwnerNobodyCol = 13;

// --- High scores ----------------------------------------------------------------------------
// The title, the headings (yellow) and the rows (bright magenta on black), 18 to a page.
inline constexpr int kScoreTitleRow = 1;
inline constexpr int kScoreTitleCol = 29;
inline constexpr int kScoreHeadingRow = 3;
inline constexpr int kScoreHeadingFg = 14;
inline constexpr int kScoreListFirstRow = 4;
inline constexpr int kScoreListRows = 18;
inline constexpr int kScoreListCol = 3;
inline constexpr int kScoreListFg = 13;
// "No player scores have been recorded." when there is no list, in the list's colour.
inline constexpr int kNoScoresRow = 22;
inline constexpr int kNoScoresCol = 23;

// --- Start-up -------------------------------------------------------------------------------
// The notices before the title, grey on black from column 1, and the colour question's answer
// between the brackets of "Make your selection:  [ ]" on row 9.
inline constexpr int kStartTextFg = 7;
inline constexpr int kStartTextCol = 1;
inline constexpr int kColourAnswerRow = 9;
inline constexpr int kColourAnswerCol = 24;

}  // namespace fm

#endif  // FIELDMARK_SCREENS_PLACES_H_

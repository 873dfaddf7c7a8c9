// The small installation the screenshot visits are played in: SETUP.DAT, a copy of the
// question bank, a few players (none of them the Owner, one a single answer short of taking
// the team), two past Owners who have since lost the title, and a caller's DOOR32.SYS.
#ifndef FIELDMARK_TESTS_SCREENSHOTS_DEMO_BOARD_H_
#define FIELDMARK_TESTS_SCREENSHOTS_DEMO_BOARD_H_

#include <string>
#include <string_view>

namespace fm::shots {

// The caller who comes for the first time, and the one who takes the team.
inline constexpr std::string_view kNewCaller = "Pat Kelly";
inline constexpr std::string_view kNewTeam = "Riverside Rams";
inline constexpr std::string_view kContender = "Sue Ramirez";

// A whole file's bytes, and a file replaced by bytes; both throw std::runtime_error.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

// Writes SETUP.DAT, FMQUEST1.DAT (copied from bank), PLAYERS.DAT, OWNRLIST.DAT and
// RESET.DAT into dir. Throws std::runtime_error when the bank cannot be read.
void LayOutInstallation(const std::string& dir, const std::string& bank);

// Writes dir/DOOR32.SYS for caller on the local terminal (comm type 0) with ANSI colour.
void WriteDropFile(const std::string& dir, std::string_view caller);

// The right answer's letter to the question whose first line and choice A the board shows,
// looked up in the bank; empty when the bank holds no such question.
std::string RightAnswer(const std::string& bank, std::string_view line1, std::string_view choice_a);

}  // namespace fm::shots

#endif  // FIELDMARK_TESTS_SCREENSHOTS_DEMO_BOARD_H_

// RESET.DAT: one letter saying what last changed the team's ownership. "K" a takeover,
// "N" an Owner's fall, "Y" the sysop's reset of the scores (written by the sysop tool only).
#ifndef FIELDMARK_STORE_RESET_MARK_H_
#define FIELDMARK_STORE_RESET_MARK_H_

#include <string>
#include <string_view>

namespace fm {

struct Visit;

// Creates the file or writes it in place: the letter and CR LF, nothing after them. A link
// there owned by neither root nor the data folder's owner is not followed: that is logged,
// nothing is written, and the visit goes on.
void WriteResetMark(Visit& v, std::string_view letter);
// The first line of the file, or "" when it does not exist (reading creates nothing). Only
// the head of the file is read; one that is not a regular file is refused (75).
std::string ReadResetMark(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_STORE_RESET_MARK_H_

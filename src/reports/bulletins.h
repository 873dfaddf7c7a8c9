// The top-15 bulletins HIGH15.ANS and HIGH15.ASC, written at the end of a visit and copied
// where SETUP.DAT says.
#ifndef FIELDMARK_REPORTS_BULLETINS_H_
#define FIELDMARK_REPORTS_BULLETINS_H_

#include <string>

namespace fm {

struct Visit;

// The files' bytes from v.ScoreList, v.OwnerExists and v.owner (the list's order is worked out
// as far as its first rows, hence the Visit that is not const).
std::string AnsiBulletinText(Visit& v);
std::string AsciiBulletinText(Visit& v);
// Loads the list and the Owner, from one reading of PLAYERS.DAT, and writes HIGH15.ANS.
void WriteAnsiBulletin(Visit& v);
// Writes HIGH15.ASC from what WriteAnsiBulletin loaded.
void WriteAsciiBulletin(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_REPORTS_BULLETINS_H_

// The top-15 bulletins HIGH15.ANS and HIGH15.ASC, written at the end of a visit and copied
// where SETUP.DAT says.
#ifndef FIELDMARK_REPORTS_BULLETINS_H_
#define FIELDMARK_REPORTS_BULLETINS_H_

#include <string>

namespace fm {

struct Visit;

// The files' bytes from v.ScoreList, v.OwnerExists and v.owner.
std::string AnsiBulletinText(const Visit& v);
std::string AsciiBulletinText(const Visit& v);
void WriteAnsiBulletin(Visit& v);
void WriteAsciiBulletin(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_REPORTS_BULLETINS_H_

// The installation as the door will use it: SETUP.DAT and its seven lines, where the data
// path sends the data files and whether they can be written, the plays and questions
// figures, the question bank, whole records in PLAYERS.DAT and OWNRLIST.DAT, and the bulletin
// targets. Each finding is one line on standard output, "ok", "warning" or "PROBLEM", with
// what to do about it. Used by `fieldmark-sysop doctor` and by the door's --check.
#ifndef FIELDMARK_INSTALL_DOCTOR_H_
#define FIELDMARK_INSTALL_DOCTOR_H_

#include <string>

namespace fm {

// Prints the findings for the door's directory dir ("" for the working directory); returns
// how many problems it found.
int CheckInstallation(const std::string& dir);

}  // namespace fm

#endif  // FIELDMARK_INSTALL_DOCTOR_H_

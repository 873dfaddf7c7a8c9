// The door's signals. SIGPIPE is ignored (a write to a line that is gone fails instead), and
// so is SIGXFSZ (a write past a file-size limit fails instead); SIGHUP and SIGTERM mean the
// caller is gone, and are noticed by every line at its next send or wait: a flag, and a pipe
// the lines poll so that a wait wakes at once. In a remote session SIGINT, SIGQUIT and SIGTSTP
// are ignored (until the terminal is raw a caller's Ctrl-C would be one); at the sysop's
// console SIGINT ends the door like a hang-up.
#ifndef FIELDMARK_LINE_SIGNALS_H_
#define FIELDMARK_LINE_SIGNALS_H_

namespace fm {

void InstallDoorSignals(bool local);
// True once a hang-up signal came.
bool HangupSignalled();
// A descriptor that becomes readable when a hang-up signal comes; -1 before InstallDoorSignals.
int HangupSignalFd();

}  // namespace fm

#endif  // FIELDMARK_LINE_SIGNALS_H_

// A terminal put into raw mode and back: every byte reaches the door as typed, Ctrl-C and
// Ctrl-Z included, nothing is echoed or translated. The saved mode is also kept process-wide,
// so that an unexpected end (std::terminate) still puts the terminal back.
#ifndef FIELDMARK_LINE_TTY_MODE_H_
#define FIELDMARK_LINE_TTY_MODE_H_

#include <termios.h>

namespace fm {

class RawTerminal {
 public:
  RawTerminal() = default;
  ~RawTerminal() { Restore(); }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  // Saves fd's mode and makes it raw; false (and nothing changed) when fd is no terminal.
  bool Enter(int fd);
  // Saves fd's mode and sets it to mode; false when fd is no terminal.
  bool EnterMode(int fd, const termios& mode);
  // Puts the saved mode back (once).
  void Restore();
  bool active() const { return fd_ >= 0; }
  const termios& saved() const { return saved_; }

 private:
  // Keeps saved as fd's mode to put back, and sets mode.
  void SetSaving(int fd, const termios& saved, const termios& mode);

  int fd_ = -1;
  termios saved_{};
};

// The raw mode the door uses on a terminal, derived from its current mode.
termios RawModeOf(const termios& current);

}  // namespace fm

#endif  // FIELDMARK_LINE_TTY_MODE_H_

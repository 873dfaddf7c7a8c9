#include "line/tty_mode.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>

namespace fm {

namespace {

// Terminals whose modes are to be put back if the program dies unexpectedly.
struct Saved {
  int fd = -1;
  termios mode{};
};
constexpr int kMaxSaved = 4;
Saved g_saved[kMaxSaved];
std::terminate_handler g_previous = nullptr;

void RestoreAllAndAbort() {
  for (Saved& s : g_saved)
    if (s.fd >= 0) tcsetattr(s.fd, TCSANOW, &s.mode);
  if (g_previous) g_previous();
  std::abort();
}

void Remember(int fd, const termios& mode) {
  if (g_previous == nullptr) g_previous = std::set_terminate(RestoreAllAndAbort);
  for (Saved& s : g_saved) {
    if (s.fd < 0) {
      s.fd = fd;
      s.mode = mode;
      return;
    }
  }
}

void Forget(int fd) {
  for (Saved& s : g_saved)
    if (s.fd == fd) s.fd = -1;
}

}  // namespace

termios RawModeOf(const termios& current) {
  termios t = current;
  cfmakeraw(&t);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

bool RawTerminal::Enter(int fd) {
  termios current{};
  if (tcgetattr(fd, &current) != 0) return false;
  // A mode of ours still set is put back first and the terminal read again, so that the mode
  // saved is the caller's; otherwise the one read is saved as it is (one read, not two).
  if (active()) return EnterMode(fd, RawModeOf(current));
  SetSaving(fd, current, RawModeOf(current));
  return true;
}

bool RawTerminal::EnterMode(int fd, const termios& mode) {
  Restore();
  termios current{};
  if (tcgetattr(fd, &current) != 0) return false;
  SetSaving(fd, current, mode);
  return true;
}

void RawTerminal::SetSaving(int fd, const termios& saved, const termios& mode) {
  saved_ = saved;
  fd_ = fd;
  Remember(fd, saved_);
  tcsetattr(fd, TCSANOW, &mode);
}

void RawTerminal::Restore() {
  if (fd_ < 0) return;
  tcsetattr(fd_, TCSANOW, &saved_);
  Forget(fd_);
  fd_ = -1;
}

}  // namespace fm

#include "line/fd_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "line/signals.h"

namespace fm {

namespace {

constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;
// Linux numbers the slave ends of its pseudo-terminals with these major device numbers.
constexpr unsigned kPtySlaveFirstMajor = 136;
constexpr unsigned kPtySlaveMajors = 8;

// What an ioctl that counts queued bytes reports; 0 when it cannot be asked.
int QueuedBytes(int fd, unsigned long request) {
  int n = 0;
  return ioctl(fd, request, &n) == 0 && n > 0 ? n : 0;
}

// Waits for events on fd and the hang-up pipe. Returns fd's events, or -1 on a hang-up
// signal; 0 on a time-out or an interrupted wait.
int PollWithHangup(int fd, short events, int timeout_ms) {
  pollfd fds[2] = {{fd, events, 0}, {HangupSignalFd(), POLLIN, 0}};
  nfds_t n = fds[1].fd >= 0 ? 2 : 1;
  int r = poll(fds, n, timeout_ms);
  if (HangupSignalled()) return -1;
  if (r <= 0) return 0;
  return fds[0].revents;
}

}  // namespace

bool IsSocket(int fd) {
  struct stat st {};
  return fd >= 0 && fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

bool WriteAll(int fd, std::string_view bytes) {
  return WriteAll(fd, bytes, IsSocket(fd));
}

bool WriteAll(int fd, std::string_view bytes, bool socket) {
  while (!bytes.empty()) {
    if (HangupSignalled()) return false;
    ssize_t n = socket ? send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                       : write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      int ev = PollWithHangup(fd, POLLOUT, -1);
      if (ev < 0 || (ev & kGone)) return false;
      continue;
    }
    return false;  // EPIPE, EIO, ECONNRESET and the like: the caller is gone
  }
  return !HangupSignalled();
}

Receive ReadSome(int fd, std::string* bytes, int timeout_ms) {
  if (HangupSignalled()) return Receive::kHangup;
  int ev = PollWithHangup(fd, POLLIN, timeout_ms);
  if (ev < 0) return Receive::kHangup;
  if (ev == 0) return Receive::kTimeout;
  if (!(ev & POLLIN)) return Receive::kHangup;  // POLLHUP or an error with nothing to read
  char buf[4096];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) {
    bytes->append(buf, static_cast<size_t>(n));
    return Receive::kData;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
    return HangupSignalled() ? Receive::kHangup : Receive::kTimeout;
  return Receive::kHangup;  // end of input, EIO, ECONNRESET
}

int UnsentBytes(int fd) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return 0;
  // Linux answers FIONREAD on a pipe's writing end too, and TIOCOUTQ (SIOCOUTQ) on a socket
  // with what its peer has not read (a local socket) or acknowledged (TCP).
  if (S_ISFIFO(st.st_mode)) return QueuedBytes(fd, FIONREAD);
  if (S_ISSOCK(st.st_mode)) return QueuedBytes(fd, TIOCOUTQ);
  if (!S_ISCHR(st.st_mode) || !isatty(fd)) return 0;
  if (major(st.st_rdev) - kPtySlaveFirstMajor < kPtySlaveMajors) return -1;
  return QueuedBytes(fd, TIOCOUTQ);
}

void AwaitUnsent(int fd, int most_ms) {
  constexpr int kLookMs = 10;
  int unsent = UnsentBytes(fd);
  if (unsent < 0) {
    poll(nullptr, 0, most_ms / 4);
    return;
  }
  for (int waited = 0; unsent > 0 && waited < most_ms; waited += kLookMs) {
    poll(nullptr, 0, kLookMs);
    unsent = UnsentBytes(fd);
  }
}

}  // namespace fm

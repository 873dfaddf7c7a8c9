#include "line/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "line/signals.h"

namespace fm {

namespace {

constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;
// A poll for room on the line never sleeps longer than this, so that int milliseconds hold.
constexpr int64_t kLongestPollMs = 60 * 60 * 1000;

int64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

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
  return WriteAll(fd, bytes, IsSocket(fd), -1);
}

bool WriteAll(int fd, std::string_view bytes, bool socket, int64_t stall_ms) {
  // The descriptor's description may be shared with the BBS: its blocking mode is changed only
  // for the length of this write.
  const int flags = socket ? 0 : fcntl(fd, F_GETFL);
  const bool toggle = !socket && flags >= 0 && !(flags & O_NONBLOCK);
  if (toggle) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int64_t last_byte_ms = NowMs();
  bool gone = false;
  while (!bytes.empty() && !gone) {
    if (HangupSignalled()) {
      gone = true;
      break;
    }
    ssize_t n = socket ? send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT)
                       : write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      last_byte_ms = NowMs();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      int wait = -1;
      if (stall_ms >= 0) {
        const int64_t left = last_byte_ms + stall_ms - NowMs();
        if (left <= 0) {
          gone = true;  // the line took nothing for the whole limit
          break;
        }
        wait = static_cast<int>(std::min<int64_t>(left, kLongestPollMs));
      }
      int ev = PollWithHangup(fd, POLLOUT, wait);
      if (ev < 0 || (ev & kGone)) gone = true;
      continue;
    }
    gone = true;  // EPIPE, EIO, ECONNRESET and the like: the caller is gone
  }
  if (toggle) fcntl(fd, F_SETFL, flags);
  return !gone && !HangupSignalled();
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

#include "line/fd_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "line/signals.h"

namespace fm {

namespace {

constexpr short kGone = POLLHUP | POLLERR | POLLNVAL;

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

}  // namespace fm

#include "pty_session.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace fm::bench {

namespace {

int64_t MsLeft(Instant end) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(end - steady_clock::now()).count();
}

constexpr std::string_view kProbe = "\x1b[6n";
constexpr std::string_view kProbeAnswer = "\x1b[24;80R";

}  // namespace

std::unique_ptr<PtySession> PtySession::Start(const std::vector<std::string>& argv,
                                              const std::string& cwd, Instant* started) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  std::unique_ptr<PtySession> s(new PtySession);
  *started = std::chrono::steady_clock::now();
  int fd = -1;
  pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execv(args[0], args.data());
    _exit(127);
  }
  s->pid_ = pid;
  s->fd_ = fd;
  return s;
}

PtySession::~PtySession() {
  if (fd_ >= 0) close(fd_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool PtySession::ReadSome(int timeout_ms) {
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return true;
  char buf[65536];
  ssize_t n = read(fd_, buf, sizeof buf);
  if (n <= 0) return false;
  output.append(buf, static_cast<size_t>(n));
  if (answer_probe) {
    size_t at = output.find(kProbe, probe_scan_);
    if (at != std::string::npos) {
      Send(kProbeAnswer);
      probe_scan_ = at + kProbe.size();
    } else if (output.size() >= kProbe.size()) {
      probe_scan_ = output.size() - kProbe.size() + 1;
    }
  }
  return true;
}

bool PtySession::ReadUntil(std::string_view needle, size_t from, int timeout_ms, Instant* at) {
  Instant end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (output.find(needle, from) == std::string::npos) {
    int64_t left = MsLeft(end);
    if (left <= 0 || !ReadSome(static_cast<int>(left))) return false;
  }
  if (at) *at = std::chrono::steady_clock::now();
  return true;
}

bool PtySession::ReadUntilSize(size_t size, int timeout_ms, Instant* at) {
  Instant end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (output.size() < size) {
    int64_t left = MsLeft(end);
    if (left <= 0 || !ReadSome(static_cast<int>(left))) return false;
  }
  if (at) *at = std::chrono::steady_clock::now();
  return true;
}

void PtySession::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

int PtySession::WaitExit(int timeout_ms) {
  Instant end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (MsLeft(end) <= 0) return -1;
    // Keep the line drained so that the program never blocks on a full pty.
    if (!ReadSome(10)) usleep(1000);
  }
}

}  // namespace fm::bench

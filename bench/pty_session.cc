#include "pty_session.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "support/spawn.h"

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
  // The program is started in cwd: a path relative to here must not be read from there.
  test::Launch launch{std::filesystem::absolute(argv.at(0)).string(),
                      std::vector<std::string>(argv.begin() + 1, argv.end()), cwd};
  std::unique_ptr<PtySession> s(new PtySession);
  *started = std::chrono::steady_clock::now();
  test::Spawned child = test::SpawnInPty(launch);
  s->pid_ = child.pid;
  s->fd_ = child.fd;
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
  if (!test::ReadAvailable(fd_, timeout_ms, &output)) return false;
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
  test::WriteAll(fd_, bytes);
}

int PtySession::ReadToExit(int timeout_ms, Instant* at, struct rusage* usage) {
  Instant end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int64_t left = MsLeft(end);
    if (left <= 0) return -1;
    if (!ReadSome(static_cast<int>(left))) break;
  }
  // The line closes as the program's last descriptor on it does, at its exit.
  int status = 0;
  struct rusage used {};
  pid_t r;
  while ((r = wait4(pid_, &status, 0, &used)) < 0 && errno == EINTR) {
  }
  *at = std::chrono::steady_clock::now();
  if (r != pid_) return -1;
  pid_ = -1;
  if (usage) *usage = used;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

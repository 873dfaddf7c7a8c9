#include "support/spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>

namespace fm::test {

namespace {

// forkpty cannot open the master close-on-exec: until SetCloexec, a fork on another thread
// would hand it to that child, which would then keep this line up after the caller hangs up.
// Every spawn holds this lock while it forks.
std::mutex g_spawn;

}  // namespace

PreparedExec::PreparedExec(const Launch& launch)
    : program_(launch.program), cwd_(launch.cwd), file_size_limit_(launch.file_size_limit) {
  strings_.push_back(launch.program);
  strings_.insert(strings_.end(), launch.args.begin(), launch.args.end());
  const size_t env_at = strings_.size();
  for (char** e = environ; *e != nullptr; ++e) strings_.emplace_back(*e);
  strings_.insert(strings_.end(), launch.env.begin(), launch.env.end());
  for (size_t i = 0; i < strings_.size(); ++i)
    (i < env_at ? argv_ : envp_).push_back(strings_[i].data());
  argv_.push_back(nullptr);
  envp_.push_back(nullptr);
}

void PreparedExec::Run() const {
  if (!cwd_.empty() && chdir(cwd_.c_str()) != 0) _exit(126);
  if (file_size_limit_ >= 0) {
    const rlimit limit{static_cast<rlim_t>(file_size_limit_),
                       static_cast<rlim_t>(file_size_limit_)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  execve(program_.c_str(), argv_.data(), envp_.data());
  _exit(127);
}

pid_t ForkOneAtATime() {
  std::lock_guard<std::mutex> hold(g_spawn);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  return pid;
}

Spawned SpawnInPty(const Launch& launch, bool raw) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  std::lock_guard<std::mutex> hold(g_spawn);
  PreparedExec exec(launch);
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    if (raw) {
      termios t{};
      tcgetattr(0, &t);
      cfmakeraw(&t);
      tcsetattr(0, TCSANOW, &t);
    }
    exec.Run();
  }
  SetCloexec(master);
  return Spawned{pid, master};
}

void SetCloexec(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty() && fd >= 0) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return bytes.empty();
}

bool ReadAvailable(int fd, int timeout_ms, std::string* bytes) {
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return true;
  char buf[65536];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n <= 0) return n < 0 && errno == EINTR;
  bytes->append(buf, static_cast<size_t>(n));
  return true;
}

}  // namespace fm::test

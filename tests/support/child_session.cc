#include "support/child_session.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

namespace fm::test {

namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Standard input and output of the child on /dev/null, in a session of its own without a
// controlling terminal (as a BBS daemon starts a socket door).
void DetachStdio() {
  setsid();
  int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  if (null > 2) close(null);
}

int64_t CpuUs(const rusage& ru) {
  return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000LL + ru.ru_utime.tv_usec +
         ru.ru_stime.tv_usec;
}

}  // namespace

std::unique_ptr<ChildSession> ChildSession::InPty(const Launch& launch, bool raw) {
  std::unique_ptr<ChildSession> s(new ChildSession);
  Spawned child = SpawnInPty(launch, raw);
  s->pid_ = child.pid;
  s->read_fd_ = s->write_fd_ = child.fd;
  return s;
}

// Starts the program with child_end as its descriptor child_fd; the test keeps test_end.
std::unique_ptr<ChildSession> ChildSession::OnDescriptor(const Launch& launch, int child_end,
                                                         int child_fd, int test_end) {
  std::unique_ptr<ChildSession> s(new ChildSession);
  PreparedExec exec(launch);
  pid_t pid = ForkOneAtATime();
  if (pid == 0) {
    DetachStdio();
    if (child_end == child_fd)
      fcntl(child_fd, F_SETFD, 0);
    else
      dup2(child_end, child_fd);
    exec.Run();
  }
  close(child_end);
  s->pid_ = pid;
  s->read_fd_ = s->write_fd_ = test_end;
  return s;
}

std::unique_ptr<ChildSession> ChildSession::OnSocket(const Launch& launch, int child_fd) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
    throw std::runtime_error("socketpair failed");
  return OnDescriptor(launch, sv[1], child_fd, sv[0]);
}

std::unique_ptr<ChildSession> ChildSession::OnTcp(const Launch& launch, int child_fd,
                                                  int receive_buffer, int send_buffer) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener, 1) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (client >= 0 && receive_buffer > 0)
    setsockopt(client, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  if (client < 0 || connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("cannot connect to 127.0.0.1");
  int server = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  close(listener);
  if (server < 0) throw std::runtime_error("accept failed");
  if (send_buffer > 0) setsockopt(server, SOL_SOCKET, SO_SNDBUF, &send_buffer, sizeof send_buffer);
  return OnDescriptor(launch, server, child_fd, client);
}

std::unique_ptr<ChildSession> ChildSession::OnPipes(const Launch& launch) {
  int to_child[2], from_child[2];
  if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  std::unique_ptr<ChildSession> s(new ChildSession);
  PreparedExec exec(launch);
  pid_t pid = ForkOneAtATime();
  if (pid == 0) {
    setsid();
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    exec.Run();
  }
  close(to_child[0]);
  close(from_child[1]);
  s->pid_ = pid;
  s->read_fd_ = from_child[0];
  s->write_fd_ = to_child[1];
  return s;
}

std::unique_ptr<ChildSession> ChildSession::OnLine(const Launch& launch, int caller_fd) {
  SetCloexec(caller_fd);
  std::unique_ptr<ChildSession> s(new ChildSession);
  PreparedExec exec(launch);
  pid_t pid = ForkOneAtATime();
  if (pid == 0) {
    DetachStdio();
    exec.Run();
  }
  s->pid_ = pid;
  s->read_fd_ = s->write_fd_ = caller_fd;
  return s;
}

ChildSession::~ChildSession() {
  Hangup();
  if (status_ < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ChildSession::Send(std::string_view bytes) {
  WriteAll(write_fd_, bytes);
}

bool ChildSession::SendWithin(std::string_view bytes, int timeout_ms) {
  if (write_fd_ < 0) return false;
  int64_t end = NowMs() + timeout_ms;
  int flags = fcntl(write_fd_, F_GETFL);
  fcntl(write_fd_, F_SETFL, flags | O_NONBLOCK);
  while (!bytes.empty() && NowMs() < end) {
    ssize_t n = write(write_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      break;
    } else if (!ReadSome(1)) {  // the line is full: let the program write, and read
      break;
    }
  }
  fcntl(write_fd_, F_SETFL, flags);
  return bytes.empty();
}

bool ChildSession::ReadSome(int timeout_ms) {
  std::string bytes;
  if (!ReadAvailable(read_fd_, timeout_ms, &bytes)) return false;
  output.append(bytes);
  screen.Feed(bytes, utf8);
  return true;
}

bool ChildSession::WaitFor(const std::function<bool()>& done, int timeout_ms) {
  int64_t end = NowMs() + timeout_ms;
  for (;;) {
    if (done()) return true;
    int64_t left = end - NowMs();
    if (left <= 0) return done();
    if (!ReadSome(static_cast<int>(std::min<int64_t>(left, 50)))) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the line is closed
      if (NowMs() >= end) return done();
    }
  }
}

bool ChildSession::ScreenHas(std::string_view text) const {
  for (int r = 1; r <= 25; ++r)
    if (screen.Row(r).find(text) != std::string::npos) return true;
  return false;
}

bool ChildSession::WaitForText(std::string_view text, int timeout_ms) {
  return WaitFor([&] { return ScreenHas(text); }, timeout_ms);
}

bool ChildSession::WaitForBytes(std::string_view bytes, int timeout_ms) {
  return WaitFor([&] { return output.find(bytes) != std::string::npos; }, timeout_ms);
}

void ChildSession::Hangup() {
  if (write_fd_ >= 0 && write_fd_ != read_fd_) close(write_fd_);
  if (read_fd_ >= 0) close(read_fd_);
  read_fd_ = write_fd_ = -1;
}

int ChildSession::WaitExit(int timeout_ms) {
  int64_t start = NowMs();
  int64_t end = start + timeout_ms;
  while (status_ < 0) {
    int raw = 0;
    rusage ru{};
    pid_t r = wait4(pid_, &raw, WNOHANG, &ru);
    if (r == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      cpu_us_ = CpuUs(ru);
      peak_kb_ = ru.ru_maxrss;
      break;
    }
    if (NowMs() >= end) {
      exit_wait_ms_ = NowMs() - start;
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      status_ = 128 + SIGKILL;
      return -1;
    }
    // Keep reading, so that a program writing to a full line is not held up by the test.
    if (!ReadSome(5)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  exit_wait_ms_ = NowMs() - start;
  return status_;
}

}  // namespace fm::test

// A program run as a real process on a caller's line, for end-to-end tests: in a
// pseudo-terminal (cooked, as most BBSes leave it, or raw), on one end of a socket pair, on
// plain pipes, or on a line the test made itself (a pty standing in for a serial port).
// The test types bytes, reads what the program sends into a libvterm Screen until a
// condition holds or a time runs out, hangs up, and waits a bounded time for the exit.
// Sessions may be started and driven from several threads at once, one thread a session.
//
//   auto s = ChildSession::InPty({FIELDMARK_BINARY, {"-D", drop}, dir.path()});
//   ASSERT_TRUE(s->WaitForText("Press (ENTER)", 2000)) << s->screen.Dump();
//   s->Send("\r");
//   s->Hangup();
//   EXPECT_EQ(s->WaitExit(2000), 3);
#ifndef FIELDMARK_TESTS_SUPPORT_CHILD_SESSION_H_
#define FIELDMARK_TESTS_SUPPORT_CHILD_SESSION_H_

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/screen.h"
#include "support/spawn.h"

namespace fm::test {

class ChildSession {
 public:
  // In a new 80x25 pseudo-terminal that is the program's controlling terminal and its
  // standard input, output and error. Cooked unless raw; closing it (Hangup) sends SIGHUP.
  static std::unique_ptr<ChildSession> InPty(const Launch& launch, bool raw = false);
  // On one end of a socket pair, given to the program as descriptor child_fd (say, the
  // handle in its DOOR32.SYS); standard input and output are /dev/null.
  static std::unique_ptr<ChildSession> OnSocket(const Launch& launch, int child_fd);
  // On a real TCP connection over 127.0.0.1, as a telnet BBS hands a door its caller: the
  // accepted socket is given to the program as descriptor child_fd, the test is the client.
  // A receive_buffer above 0 is the client's SO_RCVBUF, set before it connects, so that the
  // window it offers stays that small (a client that means to stop reading); a send_buffer
  // above 0 the program's SO_SNDBUF, as a BBS may set it, which also keeps the kernel from
  // growing it (it grows to megabytes on loopback).
  static std::unique_ptr<ChildSession> OnTcp(const Launch& launch, int child_fd,
                                             int receive_buffer = 0, int send_buffer = 0);
  // On two pipes as standard input and output.
  static std::unique_ptr<ChildSession> OnPipes(const Launch& launch);
  // On a line the test holds the caller's end of (caller_fd, taken over); the program finds
  // its end itself (a device path in its configuration). Standard input/output: /dev/null.
  static std::unique_ptr<ChildSession> OnLine(const Launch& launch, int caller_fd);
  ~ChildSession();

  // Types bytes as the caller.
  void Send(std::string_view bytes);
  // The same, reading what the program sends meanwhile, but waiting at most timeout_ms for
  // it to take them: false when it did not (it no longer reads its line).
  bool SendWithin(std::string_view bytes, int timeout_ms);
  // Reads what the program sends into screen and output until done() holds or timeout_ms
  // pass; returns done()'s last answer.
  bool WaitFor(const std::function<bool()>& done, int timeout_ms);
  // WaitFor text anywhere on the screen (CP437 text, as Screen::Row gives it).
  bool WaitForText(std::string_view text, int timeout_ms);
  // WaitFor these bytes anywhere in output.
  bool WaitForBytes(std::string_view bytes, int timeout_ms);
  // True when the screen shows text somewhere.
  bool ScreenHas(std::string_view text) const;
  // The caller hangs up: the test's end of the line is closed.
  void Hangup();
  // Waits up to timeout_ms for the program to end: its exit status, 128 + the signal that
  // killed it, or -1 when it was still running (it is then killed).
  int WaitExit(int timeout_ms);
  // Milliseconds WaitExit waited.
  int64_t exit_wait_ms() const { return exit_wait_ms_; }
  // Microseconds of CPU (user and system) the program used, once WaitExit has reaped it.
  int64_t cpu_us() const { return cpu_us_; }
  // The program's peak resident memory in kB (its VmHWM at the end), once WaitExit has reaped
  // it.
  int64_t peak_kb() const { return peak_kb_; }

  pid_t pid() const { return pid_; }
  int caller_fd() const { return read_fd_; }
  // The caller's end the test types on (the same as caller_fd but on pipes).
  int typing_fd() const { return write_fd_; }

  Screen screen;
  std::string output;  // every byte the program sent
  bool utf8 = false;   // the program sends UTF-8

 private:
  ChildSession() = default;
  static std::unique_ptr<ChildSession> OnDescriptor(const Launch& launch, int child_end,
                                                    int child_fd, int test_end);
  bool ReadSome(int timeout_ms);

  pid_t pid_ = -1;
  int read_fd_ = -1;
  int write_fd_ = -1;  // the same as read_fd_ except on pipes
  int status_ = -1;
  int64_t exit_wait_ms_ = 0;
  int64_t cpu_us_ = 0;
  int64_t peak_kb_ = 0;
};

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_CHILD_SESSION_H_

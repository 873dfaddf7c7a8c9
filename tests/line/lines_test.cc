// The line backends over real descriptors: pipes, a pseudo-terminal, a socket pair, and a
// pseudo-terminal standing in for a serial port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "line/fd_io.h"
#include "line/serial_line.h"
#include "line/socket_line.h"
#include "line/stdio_line.h"
#include "line/telnet.h"

namespace fm {
namespace {

class LinesTest : public ::testing::Test {
 protected:
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
};

struct Pty {
  Pty() { EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0); }
  ~Pty() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  void CloseMaster() {
    close(master);
    master = -1;
  }
  int master = -1;
  int slave = -1;
  char name[128] = {};
};

TEST_F(LinesTest, StdioOnPipesReadsWritesAndSeesTheEnd) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  {
    StdioLine line(in[0], out[1]);
    EXPECT_FALSE(line.is_terminal());
    std::string got;
    EXPECT_EQ(line.Wait(&got, 0), Receive::kTimeout);
    ASSERT_EQ(write(in[1], "key", 3), 3);
    EXPECT_EQ(line.Wait(&got, 1000), Receive::kData);
    EXPECT_EQ(got, "key");
    EXPECT_TRUE(line.Send("screen"));
    char buf[16] = {};
    EXPECT_EQ(read(out[0], buf, sizeof buf), 6);
    close(in[1]);
    EXPECT_EQ(line.Wait(&got, 1000), Receive::kHangup);  // end of input
    close(out[0]);
    EXPECT_FALSE(line.Send("more"));  // EPIPE
  }
  close(in[0]);
  close(out[1]);
}

TEST_F(LinesTest, StdioMakesATerminalRawAndPutsItBack) {
  Pty pty;
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
  ASSERT_TRUE(before.c_lflag & ICANON);
  {
    StdioLine line(pty.slave, pty.slave);
    EXPECT_TRUE(line.is_terminal());
    termios raw{};
    tcgetattr(pty.slave, &raw);
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(raw.c_iflag & (ICRNL | IXON));
    ASSERT_EQ(write(pty.master, "\x03z", 2), 2);  // no Enter needed, Ctrl-C is a byte
    std::string got;
    EXPECT_EQ(line.Wait(&got, 1000), Receive::kData);
    EXPECT_EQ(got, "\x03z");
    line.Restore();
    termios after{};
    tcgetattr(pty.slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
  }
}

TEST_F(LinesTest, StdioOnAPtySeesTheHangUp) {
  Pty pty;
  StdioLine line(pty.slave, pty.slave);
  pty.CloseMaster();
  std::string got;
  EXPECT_EQ(line.Wait(&got, 1000), Receive::kHangup);
}

TEST_F(LinesTest, SocketWithTelnetGivesCleanBytesAndSeesTheClose) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  EXPECT_TRUE(IsSocket(sv[0]));
  TelnetLine line(std::make_unique<SocketLine>(sv[0]));
  std::string caller = "\xff\xfb\x01\xff\xfd\x03hi\r\n\xff\xff";
  ASSERT_EQ(write(sv[1], caller.data(), caller.size()), static_cast<ssize_t>(caller.size()));
  std::string got;
  while (got.size() < 4 && line.Wait(&got, 1000) == Receive::kData) {
  }
  EXPECT_EQ(got, "hi\r\xff");
  EXPECT_TRUE(line.Send("ok"));
  char buf[8] = {};
  EXPECT_EQ(read(sv[1], buf, sizeof buf), 2);
  close(sv[1]);
  EXPECT_EQ(line.Wait(&got, 1000), Receive::kHangup);
  EXPECT_FALSE(line.Send("gone"));
  close(sv[0]);
}

TEST_F(LinesTest, SocketResetIsAHangUp) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  SocketLine line(sv[0]);
  ASSERT_EQ(write(sv[0], "x", 1), 1);
  close(sv[1]);  // closed with unread data: the next send fails
  EXPECT_FALSE(line.Send(std::string(100000, 'y')));
  close(sv[0]);
}

TEST_F(LinesTest, SerialOpensRaw8N1WithFlowControlAndKeepsDtr) {
  Pty pty;
  std::string error;
  auto line = SerialLine::Open(pty.name, 19200, &error);
  ASSERT_TRUE(line) << error;
  termios t{};
  int fd = open(pty.name, O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  tcgetattr(fd, &t);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t.c_cflag & (PARENB | CSTOPB | HUPCL));
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
  EXPECT_FALSE(line->watches_carrier());  // a pseudo-terminal has no DCD to watch
  ASSERT_EQ(write(pty.master, "abc", 3), 3);
  std::string got;
  EXPECT_EQ(line->Wait(&got, 1000), Receive::kData);
  EXPECT_EQ(got, "abc");
  EXPECT_TRUE(line->Send("out"));
  line->Restore();
  tcgetattr(fd, &t);
  EXPECT_FALSE(t.c_cflag & HUPCL);  // closing the port must not drop DTR
  close(fd);
  pty.CloseMaster();
  EXPECT_EQ(line->Wait(&got, 1000), Receive::kHangup);
}

TEST_F(LinesTest, SerialRefusesWhatIsNoPort) {
  std::string error;
  EXPECT_FALSE(SerialLine::Open("/dev/null", 38400, &error));
  EXPECT_NE(error.find("not a serial device"), std::string::npos);
  EXPECT_FALSE(SerialLine::Open("/no/such/tty", 38400, &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
  Pty pty;
  EXPECT_FALSE(SerialLine::Open(pty.name, 12345, &error));
  EXPECT_NE(error.find("12345"), std::string::npos);
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

// What the writing end can tell of bytes its reader has not taken: a pipe's and a socket's
// unread bytes, nothing on a pseudo-terminal (its queue is the master's), 0 for a file.
TEST(UnsentBytesTest, WhatEachKindOfLineTells) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  int s[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, s), 0);
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  FILE* file = tmpfile();
  ASSERT_NE(file, nullptr);
  struct Case {
    const char* name;
    int write_fd, read_fd;
    bool unsent_until_read;  // else the answer stays unsent_fixed
    int unsent_fixed;
  };
  const Case cases[] = {
      {"a pipe", p[1], p[0], true, 0},
      {"a socket", s[0], s[1], true, 0},
      {"a pseudo-terminal", slave, master, false, -1},
      {"a file", fileno(file), -1, false, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(write(c.write_fd, "farewell", 8), 8) << c.name;
    if (c.unsent_until_read) {
      EXPECT_GE(UnsentBytes(c.write_fd), 8) << c.name;
      char buf[16];
      ASSERT_EQ(read(c.read_fd, buf, sizeof buf), 8) << c.name;
      EXPECT_EQ(UnsentBytes(c.write_fd), 0) << c.name;
    } else {
      EXPECT_EQ(UnsentBytes(c.write_fd), c.unsent_fixed) << c.name;
    }
  }
  for (int fd : {p[0], p[1], s[0], s[1], master, slave}) close(fd);
  fclose(file);
}

}  // namespace
}  // namespace fm

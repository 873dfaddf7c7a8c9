// The door's last screen through a BBS that stops relaying the moment the door's process
// ends: a relay that reads what the door sends one byte a turn, as such a BBS does, looks
// after each turn whether the child has exited, and stops then, dropping whatever is still
// unread. What the caller gets is what the relay took before that.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "support/door_visit.h"
#include "support/spawn.h"

namespace fm {
namespace {

struct Relayed {
  std::string bytes;  // what reached the caller
  int status = -1;
};

// Relays the child's output from fd until the child exits, answering ANSI probes when told
// to, and typing Enter whenever the door has been quiet a while (it waits for a key then).
Relayed RelayUntilExit(pid_t pid, int out_fd, int in_fd, bool answer_probe) {
  constexpr int kQuietMs = 150;
  constexpr auto kMost = std::chrono::seconds(20);
  const auto end = std::chrono::steady_clock::now() + kMost;
  Relayed r;
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{out_fd, POLLIN, 0};
    const int ready = poll(&p, 1, kQuietMs);
    int wstatus = 0;
    if (waitpid(pid, &wstatus, WNOHANG) == pid) {
      r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
      return r;
    }
    if (ready == 0) {
      test::WriteAll(in_fd, "\r");
      continue;
    }
    char byte = 0;
    if (read(out_fd, &byte, 1) != 1) continue;
    r.bytes += byte;
    if (answer_probe && r.bytes.ends_with("\x1b[6n")) test::WriteAll(in_fd, "\x1b[24;80R");
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return r;
}

// On a pseudo-terminal, as a BBS that runs its doors on one relays them.
Relayed RelayPty(const test::Launch& launch, bool answer_probe) {
  test::Spawned s = test::SpawnInPty(launch, true);
  Relayed r = RelayUntilExit(s.pid, s.fd, s.fd, answer_probe);
  close(s.fd);
  return r;
}

// On two pipes.
Relayed RelayPipes(const test::Launch& launch) {
  int to_child[2], from_child[2];
  EXPECT_EQ(pipe2(to_child, O_CLOEXEC), 0);
  EXPECT_EQ(pipe2(from_child, O_CLOEXEC), 0);
  test::PreparedExec exec(launch);
  pid_t pid = test::ForkOneAtATime();
  if (pid == 0) {
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    exec.Run();
  }
  close(to_child[0]);
  close(from_child[1]);
  Relayed r = RelayUntilExit(pid, from_child[0], to_child[1], false);
  close(to_child[1]);
  close(from_child[0]);
  return r;
}

class RelayExitTest : public ::testing::Test {
 protected:
  test::Launch Door(std::vector<std::string> args) {
    std::vector<std::string> all = {"-D", board.DropFile(1, "Rhea Relay"), "--pause-percent", "5"};
    all.insert(all.end(), args.begin(), args.end());
    return {FIELDMARK_BINARY, all, board.dir.path()};
  }
  test::Board board;
};

TEST_F(RelayExitTest, CheckReportArrivesWhole) {
  const std::string kLast = "the door would start\n";
  Relayed pty = RelayPty(Door({"--check"}), false);
  EXPECT_EQ(pty.status, 0);
  EXPECT_TRUE(pty.bytes.ends_with(kLast)) << pty.bytes;
  Relayed pipes = RelayPipes(Door({"--check"}));
  EXPECT_EQ(pipes.status, 0);
  EXPECT_TRUE(pipes.bytes.ends_with(kLast)) << pipes.bytes;
}

TEST_F(RelayExitTest, FarewellArrivesWhole) {
  const std::string kFarewell = "Thank you for using Fieldmark\r\nReturning you to ";
  struct Case {
    const char* name;
    bool answer_probe;  // else the door refuses the caller for want of ANSI
  };
  for (const Case& c : {Case{"a visit ended with Q", true}, Case{"no ANSI", false}}) {
    Relayed r = RelayPty(Door({}), c.answer_probe);
    EXPECT_EQ(r.status, 0) << c.name;
    const size_t at = r.bytes.rfind(kFarewell);
    ASSERT_NE(at, std::string::npos) << c.name << ": " << r.bytes;
    EXPECT_NE(r.bytes.find(" . . .\r\n", at), std::string::npos) << c.name << ": " << r.bytes;
  }
}

}  // namespace
}  // namespace fm

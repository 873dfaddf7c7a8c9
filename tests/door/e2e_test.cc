// The toolkit in a real process: a small test door started the ways BBSes start doors
// (a cooked pseudo-terminal, a raw one, an inherited socket with telnet, pipes, a serial
// port), checked on the caller's screen, and made to end by the caller leaving.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "door/door.h"
#include "support/child_session.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

using test::ChildSession;
using test::Launch;
using test::TempDir;
using namespace std::string_literals;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

constexpr int kDrawMs = 3000;  // generous for a loaded machine; the door needs far less
constexpr int kExitMs = 2000;  // the door must be gone this soon after the caller

std::string Door32(int comm_type, int handle) {
  return std::to_string(comm_type) + "\r\n" + std::to_string(handle) +
         "\r\n38400\r\nTest BBS\r\n1\r\nJoe Caller\r\njoey\r\n10\r\n45\r\n1\r\n2\r\n";
}

class DoorProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { dir.Write("DOOR32.SYS", Door32(0, 0)); }
  Launch Command(std::vector<std::string> args) {
    args.push_back("--pause-percent");
    args.push_back("10");
    return Launch{TESTDOOR_BINARY, args, dir.path()};
  }
  // The test door on the DOOR32.SYS that SetUp writes.
  Launch WithDropFile() { return Command({"-D", "DOOR32.SYS"}); }
  // Answers the probe and waits for the door's screen.
  void AnswerAndDraw(ChildSession& s) {
    ASSERT_TRUE(s.WaitForBytes("\x1b[6n", kDrawMs)) << s.output;
    s.Send("\x1b[25;80R");
    ASSERT_TRUE(s.WaitForText("ANSI: yes", kDrawMs)) << s.screen.Dump();
  }
  void ExpectKey(ChildSession& s, const std::string& typed, const std::string& shown) {
    s.Send(typed);
    EXPECT_TRUE(s.WaitForText("Key: [" + shown + "]", kDrawMs)) << s.screen.Dump();
  }
  void ExpectQuickExit(ChildSession& s, int status) {
    EXPECT_EQ(s.WaitExit(kExitMs + 1000), status);
    EXPECT_LT(s.exit_wait_ms(), kExitMs);
  }
  std::string Log() { return dir.Read("fieldmark.log"); }

  TempDir dir;
};

TEST_F(DoorProcessTest, CookedPtyGoesRawDrawsAndPlays) {
  auto s = ChildSession::InPty(WithDropFile());
  AnswerAndDraw(*s);
  EXPECT_TRUE(s->ScreenHas("Caller: Joe Caller"));
  EXPECT_TRUE(s->ScreenHas("Colour: yes"));
  EXPECT_EQ(s->screen.Text(6, 1, 4), "\xc9\xcd\xcd\xbb");
  EXPECT_EQ(s->screen.At(6, 1).fg, 11);
  termios t{};
  ASSERT_EQ(tcgetattr(s->caller_fd(), &t), 0);
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));

  ExpectKey(*s, "x", "x");  // one key without Enter, and neither the tty nor the door echoes it
  EXPECT_EQ(s->screen.Text(10, 1, 1), " ");
  ExpectKey(*s,
            "\x03"
            "y",
            "y");  // Ctrl-C is a key, ignored, and the door lives on
  ExpectKey(*s,
            "\x1b[A"
            "L",
            "L");
  s->Send(
      "ab\x7f"
      "c\r");
  EXPECT_TRUE(s->WaitForText("Line: [ac]", kDrawMs)) << s->screen.Dump();
  s->Send("q");
  EXPECT_TRUE(s->WaitForText("Thank you for using Test Door", kDrawMs)) << s->screen.Dump();
  ExpectQuickExit(*s, kExitNormal);
  ASSERT_EQ(tcgetattr(s->caller_fd(), &t), 0);
  EXPECT_TRUE(t.c_lflag & ICANON);  // the terminal is given back cooked
  EXPECT_TRUE(t.c_lflag & ECHO);
}

TEST_F(DoorProcessTest, NoAnswerToTheProbeLeavesAnsiOff) {
  auto s = ChildSession::InPty(WithDropFile());
  ASSERT_TRUE(s->WaitForText("ANSI: no", kDrawMs)) << s->screen.Dump();
  size_t first = s->output.find("\x1b[6n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(s->output.find("\x1b[6n", first + 1), std::string::npos);  // two tries
  // Without ANSI the screen is a form feed and plain text: no cursor or colour sequences.
  std::string after = s->output.substr(s->output.rfind("\x1b[6n") + 4);
  EXPECT_EQ(after.find('\x1b'), std::string::npos) << after;
  s->Hangup();
  ExpectQuickExit(*s, kExitCarrierLost);
}

TEST_F(DoorProcessTest, ClosingThePtyEndsTheDoorWhileItWaits) {
  auto s = ChildSession::InPty(WithDropFile());
  AnswerAndDraw(*s);
  s->Send("p");
  ASSERT_TRUE(s->WaitForText("Press (ENTER) to Continue", kDrawMs)) << s->screen.Dump();
  s->Hangup();
  ExpectQuickExit(*s, kExitCarrierLost);
  EXPECT_NE(Log().find("carrier lost"), std::string::npos) << Log();
}

TEST_F(DoorProcessTest, SighupWithTheLineStillOpenIsAHangUp) {
  auto s = ChildSession::InPty(WithDropFile(), /*raw=*/true);
  AnswerAndDraw(*s);
  kill(s->pid(), SIGHUP);
  ExpectQuickExit(*s, kExitCarrierLost);
}

TEST_F(DoorProcessTest, InheritedSocketSpeaksTelnet) {
  constexpr int kHandle = 5;
  dir.Write("DOOR32.SYS", Door32(2, kHandle));
  auto s = ChildSession::OnSocket(WithDropFile(), kHandle);
  // A telnet client's opening negotiation comes before anything else.
  s->Send(
      "\xff\xfd\x01\xff\xfb\x03\xff\xfa\x18\x00"
      "ANSI\xff\xf0"s);
  AnswerAndDraw(*s);
  ExpectKey(*s,
            "\xff\xf1"
            "x",
            "x");  // IAC NOP in front of a key
  ExpectKey(*s,
            "\xff\xff"
            "\xff\xfb\x1fz",
            "z");  // an escaped 0xFF is not taken, WILL NAWS
  s->Send("L");
  s->Send("ok\r\n");  // telnet's CR LF is one Enter
  EXPECT_TRUE(s->WaitForText("Line: [ok]", kDrawMs)) << s->screen.Dump();
  ExpectKey(*s, "k", "k");
  EXPECT_EQ(s->output.find('\xff'), std::string::npos);
  s->Hangup();
  ExpectQuickExit(*s, kExitCarrierLost);
  EXPECT_NE(Log().find("on socket with telnet"), std::string::npos) << Log();
}

TEST_F(DoorProcessTest, SocketOptionAndTelnetOffInTheConfiguration) {
  constexpr int kHandle = 7;
  dir.Write("fm.cfg", "dropfile = DOOR32.SYS\ntelnet = off\nbbs_name = The Ledge\n");
  auto s = ChildSession::OnSocket(Command({"fm.cfg", "--socket", "7"}), kHandle);
  AnswerAndDraw(*s);
  ExpectKey(*s, "\xfb", "\xfb");  // with telnet off a 0xFB byte is a character
  s->Send("q");
  EXPECT_TRUE(s->WaitForText("Returning you to The Ledge . . .", kDrawMs)) << s->screen.Dump();
  ExpectQuickExit(*s, kExitNormal);
}

TEST_F(DoorProcessTest, PlainPipesWithTheDropFileFoundInItsDirectory) {
  dir.Write("fm.cfg", "dropfile = " + dir.path() + "\n");
  auto s = ChildSession::OnPipes(Command({"fm.cfg"}));
  AnswerAndDraw(*s);
  ExpectKey(*s, "w", "w");
  s->Hangup();
  ExpectQuickExit(*s, kExitCarrierLost);
}

TEST_F(DoorProcessTest, SerialDevice) {
  int master = -1, slave = -1;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  close(slave);
  dir.Write("fm.cfg", std::string("dropfile = DOOR32.SYS\nserial = ") + name + "\nbaud = 38400\n");
  auto s = ChildSession::OnLine(Command({"fm.cfg"}), master);
  AnswerAndDraw(*s);
  ExpectKey(*s, "s", "s");
  s->Hangup();
  ExpectQuickExit(*s, kExitCarrierLost);
  EXPECT_NE(Log().find("on serial"), std::string::npos) << Log();
}

TEST_F(DoorProcessTest, Utf8CharsetBothWays) {
  dir.Write("fm.cfg", "dropfile = DOOR32.SYS\ncharset = utf8\n");
  auto s = ChildSession::InPty(Command({"fm.cfg"}));
  s->utf8 = true;
  AnswerAndDraw(*s);
  EXPECT_EQ(s->screen.Text(6, 1, 4), "\xc9\xcd\xcd\xbb");
  EXPECT_NE(s->output.find("\xe2\x95\x94"), std::string::npos);  // ╔ in UTF-8
  ExpectKey(*s, "\xc3\xa9", "\x82");  // é typed in UTF-8 is CP437 0x82 to the door
  s->Hangup();
  ExpectQuickExit(*s, kExitCarrierLost);
}

TEST_F(DoorProcessTest, LocalModeHasTheStatusLine) {
  Launch launch = Command({"LOCAL"});
  launch.env = {"LC_ALL=C"};
  auto s = ChildSession::InPty(launch);
  ASSERT_TRUE(s->WaitForText("Caller: SysOp", kDrawMs)) << s->screen.Dump();
  EXPECT_TRUE(s->ScreenHas("ANSI: yes"));
  EXPECT_EQ(s->output.find("\x1b[6n"), std::string::npos);  // no probe at the console
  EXPECT_NE(s->screen.Row(24).find("Test Door  Version 0.1"), std::string::npos)
      << s->screen.Dump();
  EXPECT_NE(s->screen.Row(24).find("Time left: 60 min"), std::string::npos);
  s->Send("\x1b[A");
  EXPECT_TRUE(
      s->WaitFor([&] { return s->screen.Row(24).find("61 min") != std::string::npos; }, kDrawMs))
      << s->screen.Dump();
  s->Send("\x1bh");
  ExpectQuickExit(*s, kExitSysopDrop);
}

TEST_F(DoorProcessTest, LocalModeOnAUtf8Console) {
  Launch launch = Command({"LOCAL"});
  launch.env = {"LC_ALL=C.UTF-8"};
  auto s = ChildSession::InPty(launch);
  s->utf8 = true;
  ASSERT_TRUE(s->WaitForText("Caller: SysOp", kDrawMs)) << s->screen.Dump();
  EXPECT_EQ(s->screen.Text(6, 1, 4), "\xc9\xcd\xcd\xbb");
  EXPECT_NE(s->output.find("\xe2\x95\x94"), std::string::npos);
  s->Send("q");
  ExpectQuickExit(*s, kExitNormal);
}

TEST_F(DoorProcessTest, StartFailuresGoToTheLogNotToTheCaller) {
  dir.Write("bad.cfg", "dropfile = DOOR32.SYS\ncharset = ebcdic\n");
  const std::vector<std::vector<std::string>> cases = {
      {"-D", "NOSUCH.SYS"}, {"missing.cfg"}, {"bad.cfg"}};
  for (const auto& args : cases) {
    auto s = ChildSession::InPty(Command(args));
    EXPECT_EQ(s->WaitExit(kExitMs), kExitError) << args[0];
    s->WaitFor([] { return false; }, 50);
    EXPECT_EQ(s->output, "") << args[0];
  }
  std::string log = Log();
  EXPECT_NE(log.find("cannot start: "), std::string::npos) << log;
  EXPECT_NE(log.find("NOSUCH.SYS"), std::string::npos) << log;
  EXPECT_NE(log.find("missing.cfg"), std::string::npos) << log;
  EXPECT_NE(log.find("bad.cfg line 2"), std::string::npos) << log;
}

TEST_F(DoorProcessTest, TheLogSaysPlainFactsAndWarnsOnlyWhereItMatters) {
  auto door32 = [](const std::string& software, const std::string& time) {
    return "0\r\n0\r\n38400\r\n" + software + "\r\n1\r\nJoe Caller\r\njoey\r\n10\r\n" + time +
           "\r\n1\r\n2\r\n";
  };
  // DOOR.SYS of 20 lines naming COM1, as a BBS running its doors on a pty writes it.
  const std::string door_sys =
      "COM1:\r\n38400\r\n8\r\n1\r\n38400\r\nY\r\nY\r\nY\r\nY\r\nDee Real\r\nTown\r\n555\r\n"
      "555\r\nPW\r\n30\r\n12\r\n01/02/25\r\n1800\r\n30\r\nGR\r\n";
  struct Case {
    const char* name;
    std::string file, bytes, config;
    std::vector<std::string> args;
    std::string logged;      // a line part the log must hold, "" for none
    std::string not_logged;  // and one it must not
  };
  const Case cases[] = {
      {"a fixed time with nothing over it",
       "DOOR32.SYS",
       door32("Enigma", "546"),
       "",
       {},
       "warning: 546 minutes left is a value some BBSes write in place of the caller's time",
       ""},
      {"a fixed time under -T",
       "DOOR32.SYS",
       door32("Enigma", "546"),
       "",
       {"-T", "60"},
       "",
       "546 minutes left"},
      {"a fixed time under max_minutes",
       "DOOR32.SYS",
       door32("Enigma", "546"),
       "max_minutes = 50\n",
       {},
       "",
       "546 minutes left"},
      {"WWIV's seconds", "DOOR32.SYS", door32("WWIV 5.9", "3600"), "", {}, "60 minutes", "warning"},
      {"a minute left", "DOOR32.SYS", door32("Mystic", "1"), "", {}, ", 1 minute\n", "1 minutes"},
      {"letters for the time: an hour",
       "DOOR32.SYS",
       door32("Mystic", "abc"),
       "",
       {},
       ", 60 minutes\n",
       "no time limit"},
      {"a time below 0: said in the log",
       "DOOR32.SYS",
       door32("Mystic", "-5"),
       "",
       {},
       "warning: the time left \"-5\" is damaged (no figure of 0 or more)",
       "no time limit"},
      {"COM1 on a pty",
       "DOOR.SYS",
       door_sys,
       "",
       {},
       "the drop file's COM1 is not opened: the caller is on standard input/output",
       "warning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(c.file, c.bytes);
    std::vector<std::string> args;
    if (!c.config.empty()) {
      dir.Write("fm.cfg", c.config);
      args.push_back("fm.cfg");
    }
    args.insert(args.end(), {"-D", c.file});
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto s = ChildSession::InPty(Command(args));
    ASSERT_TRUE(s->WaitForBytes("\x1b[6n", kDrawMs)) << s->output << Log();
    s->Hangup();
    ExpectQuickExit(*s, kExitCarrierLost);
    const std::string log = Log();
    EXPECT_TRUE(Has(log, "session for ")) << log;
    EXPECT_TRUE(c.logged.empty() || Has(log, c.logged)) << c.logged << " in:\n" << log;
    EXPECT_TRUE(c.not_logged.empty() || !Has(log, c.not_logged)) << c.not_logged << " in:\n" << log;
    std::remove(dir.File("fieldmark.log").c_str());
    std::remove(dir.File("fm.cfg").c_str());
  }
}

TEST_F(DoorProcessTest, UsageErrorsHelpAndVersionPrintAndEnd) {
  auto usage = ChildSession::InPty(Command({"--frobnicate"}));
  EXPECT_EQ(usage->WaitExit(kExitMs), kExitUsage);
  usage->WaitFor([] { return false; }, 50);
  EXPECT_NE(usage->output.find("unknown option --frobnicate"), std::string::npos);

  auto help = ChildSession::InPty(Command({"--help"}));
  EXPECT_EQ(help->WaitExit(kExitMs), kExitNormal);
  help->WaitFor([] { return false; }, 50);
  EXPECT_NE(help->output.find("--pause-percent N  for testing only"), std::string::npos);

  auto version = ChildSession::InPty(Launch{TESTDOOR_BINARY, {"--version"}, dir.path()});
  EXPECT_EQ(version->WaitExit(kExitMs), kExitNormal);
  version->WaitFor([] { return false; }, 50);
  EXPECT_NE(version->output.find("Test Door Version 0.1"), std::string::npos);
}

}  // namespace
}  // namespace fm

// The real door started the ways BBSes start doors: on a cooked pseudo-terminal that sends
// SIGHUP when the caller leaves, on a raw one, on an inherited TCP socket from a telnet
// client on 127.0.0.1, and on plain pipes. Each time it must draw the title screen, take
// keys, and end within two seconds of the caller leaving.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/whole_file.h"
#include "door/door.h"
#include "support/child_session.h"
#include "support/door_line_kind.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

using test::ChildSession;
using test::Launch;

constexpr int kWaitMs = 5000;

struct Handoff {
  test::DoorLineKind line;
  std::string enter;     // what the caller's terminal sends for Enter
  std::string preamble;  // sent before anything else (telnet negotiation)
};

class HandoffTest : public ::testing::TestWithParam<Handoff> {};

TEST_P(HandoffTest, DrawsTakesKeysAndEndsWhenTheCallerLeaves) {
  const Handoff& h = GetParam();
  const char* const name = h.line.name;
  test::TempDir dir;
  std::string bank;
  ReadWholeFile(FIELDMARK_BANK, &bank, 0);
  dir.Write("FMQUEST1.DAT", bank);
  dir.Write("SETUP.DAT", "\r\n\r\n\r\n\r\n3\r\n10\r\n\r\n");
  dir.Write("DOOR32.SYS", test::Door32For(h.line.comm_type, "Lee Caller", "lee"));
  auto s =
      h.line.start({FIELDMARK_BINARY, {"-D", "DOOR32.SYS", "--pause-percent", "1"}, dir.path()});
  if (!h.preamble.empty()) s->Send(h.preamble);
  ASSERT_TRUE(s->WaitForBytes("\x1b[6n", kWaitMs)) << name;
  s->Send("\x1b[24;80R");
  ASSERT_TRUE(s->WaitForText("Test your knowledge", kWaitMs)) << name << s->screen.Dump();
  ASSERT_TRUE(s->WaitForText("Press (ENTER) to Continue", kWaitMs)) << name;
  s->Send(h.enter);
  ASSERT_TRUE(s->WaitForText("N e w   P l a y e r", kWaitMs)) << name << s->screen.Dump();
  s->Send("Bears");
  s->Send(h.enter);
  ASSERT_TRUE(s->WaitForText("M a i n  M e n u", kWaitMs)) << name << s->screen.Dump();
  EXPECT_EQ(s->output.find('\xff'), std::string::npos) << name;
  s->Hangup();
  EXPECT_EQ(s->WaitExit(kWaitMs), kExitCarrierLost) << name;
  EXPECT_LT(s->exit_wait_ms(), 2000) << name;
  EXPECT_EQ(dir.Read("PLAYERS.DAT"), "") << name << ": a caller who never scored has no record";
}

// What a telnet client sends as it connects: terminal type, window size, suppress go-ahead.
const std::string kTelnetHello =
    std::string("\xff\xfb\x18\xff\xfb\x1f\xff\xfd\x03\xff\xfa\x1f\x00\x50\x00\x18\xff\xf0", 18);

INSTANTIATE_TEST_SUITE_P(
    Bbs, HandoffTest,
    ::testing::Values(
        Handoff{
            {"cooked pty", 0, [](const Launch& s) { return ChildSession::InPty(s); }}, "\r", ""},
        Handoff{
            {"raw pty", 0, [](const Launch& s) { return ChildSession::InPty(s, true); }}, "\r", ""},
        Handoff{{"telnet socket", 2,
                 [](const Launch& s) { return ChildSession::OnTcp(s, test::kDoorSocketFd); }},
                std::string("\r\0", 2),
                kTelnetHello},
        Handoff{
            {"pipes", 0, [](const Launch& s) { return ChildSession::OnPipes(s); }}, "\r\n", ""}),
    [](const ::testing::TestParamInfo<Handoff>& p) { return test::TestNameOf(p.param.line.name); });

}  // namespace
}  // namespace fm

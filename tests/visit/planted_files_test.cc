// Files planted where the door reads its start-up files: a FIFO (open() would wait for a
// writer before any timer runs), a link to /dev/zero (endless bytes), and a file far larger
// than any real one, in place of the drop file, the configuration file and SETUP.DAT. The
// real door must refuse each within a second, with a log line naming the file and why, and
// a drop file under the limit with an absurdly long line must not carry it into the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "door/door.h"
#include "support/child_session.h"
#include "support/door_visit.h"

namespace fm {
namespace {

using test::Board;
using test::ChildSession;
using test::Launch;

constexpr int kRefusalMs = 1000;

// A DOOR32.SYS the door reads, then a 100 KB line where no reader looks.
std::string OversizedDropFile() {
  return "0\r\n0\r\n38400\r\nTest BBS\r\n1\r\nPat Planted\r\nPat\r\n100\r\n60\r\n1\r\n1\r\n" +
         std::string(100'000, 'x') + "\r\n";
}

struct Plant {
  const char* what;
  std::function<void(const std::string& path)> make;
  std::string reason;  // as the log gives it after "<file>: refused: "
};

const Plant kPlants[] = {
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
     "a FIFO, not a regular file"},
    {"a link to /dev/zero",
     [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "a character device, not a regular file"},
    {"a 100 KB file",
     [](const std::string& p) { std::ofstream(p, std::ios::binary) << OversizedDropFile(); },
     std::to_string(OversizedDropFile().size()) + " bytes or more, larger than 65536"},
};

struct Target {
  const char* file;
  bool after_probe;           // read once the ANSI probe is answered (SETUP.DAT)
  bool named_as_given;        // the log names it as the door was given it, not by its full path
  const char* logged_before;  // what starts the log line, "" for the error trap's
};

const Target kTargets[] = {
    {"node1/door32.sys", false, false, "cannot start: cannot read drop file "},
    {"fieldmark.cfg", false, true, "cannot start: cannot read the configuration file "},
    {"SETUP.DAT", true, true, ""},
};

TEST(PlantedFilesTest, EachIsRefusedWithinASecondAndLoggedWithItsReason) {
  for (const Target& t : kTargets) {
    for (const Plant& p : kPlants) {
      SCOPED_TRACE(std::string(p.what) + " as " + t.file);
      Board board;
      const std::string drop = board.DropFile(1, "Pat Planted");
      board.dir.Write("fieldmark.cfg", "dropfile = " + drop + "\n");
      const std::string planted = board.dir.File(t.file);
      std::filesystem::remove(planted);
      p.make(planted);
      auto s = ChildSession::OnPipes(
          {FIELDMARK_BINARY, {"fieldmark.cfg", "--pause-percent", "5"}, board.dir.path()});
      if (t.after_probe) {
        ASSERT_TRUE(s->WaitForBytes("\x1b[6n", test::kVisitWaitMs));
        s->Send("\x1b[24;80R");
      }
      EXPECT_EQ(s->WaitExit(2 * kRefusalMs), kExitError) << "-1: still running";
      EXPECT_LT(s->exit_wait_ms(), kRefusalMs);
      const std::string log = board.dir.Read("fieldmark.log");
      const std::string named = t.named_as_given ? std::string(t.file) : planted;
      EXPECT_NE(log.find(t.logged_before + named + ": refused: " + p.reason), std::string::npos)
          << log;
      if (t.after_probe) {
        EXPECT_NE(log.find("DoorFrame: ERROR # 75"), std::string::npos) << log;
      }
    }
  }
}

// Under the size limit, the caller's name 32,000 bytes long (on both name lines): the door plays,
// and neither the name nor anything else of it makes the log more than a few lines of ordinary
// length.
TEST(PlantedFilesTest, ALongLineOfTheDropFileDoesNotReachTheLog) {
  Board board;
  test::CallerVisit v(board, 1, std::string(32'000, 'N'));
  ASSERT_TRUE(v.Start()) << v.failure;
  ASSERT_TRUE(v.Expect("N e w   P l a y e r")) << v.failure;
  v.s->Hangup();
  EXPECT_EQ(v.s->WaitExit(test::kVisitWaitMs), kExitCarrierLost);
  const std::string log = board.dir.Read("fieldmark.log");
  EXPECT_LT(log.size(), 1000u) << log.substr(0, 400);
  EXPECT_NE(log.find("session for NNN"), std::string::npos) << log.substr(0, 400);
}

// A FIFO where the log goes holds nothing up: the door plays without waiting for a reader,
// and its lines are lost.
TEST(PlantedFilesTest, AFifoAsTheLogHoldsTheDoorUpNowhere) {
  Board board;
  ASSERT_EQ(mkfifo(board.dir.File("fieldmark.log").c_str(), 0644), 0);
  test::CallerVisit v(board, 1, "Pat Planted");
  ASSERT_TRUE(v.Start()) << v.failure;
  ASSERT_TRUE(v.Expect("N e w   P l a y e r")) << v.failure;
  v.s->Hangup();
  EXPECT_EQ(v.s->WaitExit(test::kVisitWaitMs), kExitCarrierLost);
}

// A data file that is no file: a device swallows every save (each visit a new player) or
// reads as endless or no records, a FIFO or a folder holds none. Wherever the visit first
// reaches the file, the door ends through the error trap with 75 and a log line naming it.
struct DataPlant {
  const char* file;
  const char* what;
  std::function<void(const std::string& path)> make;
  const char* reason;
  const char* menu_key;  // the key that reaches the file once the caller is at the menu; ""
                         // for a file the start already reads
};

void LinkTo(const char* target, const std::string& p) {
  std::filesystem::create_symlink(target, p);
}

const DataPlant kDataPlants[] = {
    {"PLAYERS.DAT", "a link to /dev/null", [](const std::string& p) { LinkTo("/dev/null", p); },
     "a character device", ""},
    {"PLAYERS.DAT", "a link to /dev/zero", [](const std::string& p) { LinkTo("/dev/zero", p); },
     "a character device", ""},
    {"PLAYERS.DAT", "a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0660), 0); },
     "a FIFO", ""},
    {"PLAYERS.DAT", "a directory",
     [](const std::string& p) { std::filesystem::create_directory(p); }, "a directory", ""},
    {"OWNRLIST.DAT", "a link to /dev/null", [](const std::string& p) { LinkTo("/dev/null", p); },
     "a character device", "L"},
    {"RESET.DAT", "a link to /dev/null", [](const std::string& p) { LinkTo("/dev/null", p); },
     "a character device", "L"},
    {"FMQUEST1.DAT", "a link to /dev/null", [](const std::string& p) { LinkTo("/dev/null", p); },
     "a character device", "P"},
};

TEST(PlantedFilesTest, ADataFileThatIsNoFileEndsTheVisitWithError75) {
  for (const DataPlant& p : kDataPlants) {
    SCOPED_TRACE(std::string(p.what) + " as " + p.file);
    Board board;
    const std::string planted = board.dir.File(p.file);
    std::filesystem::remove(planted);
    p.make(planted);
    test::CallerVisit v(board, 1, "Pat Planted", {.pipes = true});
    ASSERT_TRUE(v.Start()) << v.failure;
    if (*p.menu_key != '\0') {
      ASSERT_TRUE(v.GiveTeam("Planted Team")) << v.failure;
      ASSERT_TRUE(v.MenuKey(p.menu_key)) << v.failure;
    }
    EXPECT_EQ(v.s->WaitExit(test::kVisitWaitMs), kExitError) << "-1: still running";
    const std::string log = board.dir.Read("fieldmark.log");
    EXPECT_NE(log.find(planted + ": refused: " + p.reason + ", not a regular file"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("DoorFrame: ERROR # 75"), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace fm

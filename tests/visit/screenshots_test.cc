// The capture behind `make screenshots`: it plays its scripted visits with the real door and
// leaves every screen, as the caller received it, and both bulletins. The pictures are not
// compared; what each capture shows on a terminal is.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/screen.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

struct Shown {
  const char* file;
  int row;
  const char* text;
};

// Each capture, a row it must show and a text on that row.
constexpr Shown kCaptures[] = {
    {"title.ans", 16, "Test your knowledge"},
    {"new-player.ans", 15, "[Riverside Rams"},
    {"main-menu.ans", 7, "M a i n  M e n u"},
    {"game-board.ans", 18, "< Correct! >"},
    {"new-owner.ans", 8, "Sue Ramirez"},
    {"new-owner.ans", 12, "Congratulations!  You are now the new Owner."},
    {"high-scores.ans", 4, "Gridiron Gus             Quarterback"},
    {"owner-list.ans", 3, "Owner: Sue Ramirez"},
    {"owner-list.ans", 8, "Sue Ramirez"},
    {"instructions.ans", 1, "I n s t r u c t i o n s"},
    {"instructions.ans", 23, "Press (ENTER) to Continue or (E) to Exit"},
    {"goodbye.ans", 9, "Thank you for playing!"},
    {"HIGH15.ANS", 5, "1. Sue Ramirez              Owner"},
    {"HIGH15.ASC", 5, " 1. Sue Ramirez              Owner"},
    {"bulletin-ansi.ans", 4, "Name"},
    {"bulletin-ansi.ans", 5, "1. Sue Ramirez"},
    {"bulletin-ascii.ans", 19, "15."},
};

constexpr const char* kScreens[] = {"title",      "new-player",   "main-menu",
                                    "game-board", "new-owner",    "high-scores",
                                    "owner-list", "instructions", "goodbye"};

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

class CaptureScreensTest : public ::testing::Test {
 protected:
  test::ProgramRun Capture(const std::string& bank) {
    return test::RunProgram(
        CAPTURE_SCREENS_BINARY,
        Quoted(FIELDMARK_BINARY) + " " + Quoted(bank) + " " + Quoted(out.File("shots")),
        work.path());
  }

  test::TempDir work, out;
};

TEST_F(CaptureScreensTest, EveryScreenAndBothBulletinsShowWhatTheCallerSaw) {
  test::ProgramRun run = Capture(FIELDMARK_BANK);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const Shown& c : kCaptures) {
    std::string bytes = out.Read(std::string("shots/") + c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    test::Screen screen;
    screen.Feed(bytes);
    EXPECT_NE(screen.Row(c.row).find(c.text), std::string::npos)
        << c.file << " row " << c.row << ":\n"
        << screen.Dump();
  }
  // A screen's capture is what followed its clear, and the board is cut as "< Correct! >"
  // shows, before the play goes on to blank it.
  for (const char* name : kScreens) {
    std::string bytes = out.Read(std::string("shots/") + name + ".ans");
    EXPECT_EQ(bytes.rfind("\x1b[1;37;40m\x1b[2J", 0), 0u) << name;
  }
  EXPECT_EQ(out.Read("shots/game-board.ans").find("2 of 10"), std::string::npos);
}

TEST_F(CaptureScreensTest, AMissingBankIsReportedWithoutStartingTheDoor) {
  test::ProgramRun run = Capture(work.File("NOBANK.DAT"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot read"), std::string::npos) << run.err;
  EXPECT_FALSE(out.Exists("shots/title.ans"));
}

}  // namespace
}  // namespace fm

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "dropfile/dropfile.h"
#include "visit/visit_fixture.h"
#include "visit/visit_run.h"

namespace fm {
namespace {

class StartUpTest : public test::VisitTest {
 protected:
  int Run() {
    return test::RunToStatus([&] { return RunVisit(v); });
  }
  size_t FilesInDir() {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      (void)e;
      ++n;
    }
    return n;
  }
};

TEST_F(StartUpTest, NoAnsiAnswerSendsTheCallerBackWithoutTouchingAFile) {
  f.door.log_path = "/dev/null";
  f.door.AnsiFlag = 0;
  f.line.answer_probe = false;
  f.line.Silence(60'000);
  int64_t start = f.clock.now_ms;
  EXPECT_EQ(Run(), kExitNormal);
  const std::string& sent = f.line.sent;
  size_t a = sent.find("This door program requires ANSI.SYS compatibility.\r\n");
  size_t b = sent.find("Returning you back to the BBS...\r\n");
  size_t c = sent.find("Thank you for using Fieldmark");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(sent.find("\x1b[2J"), std::string::npos) << "no ANSI sequence to a non-ANSI caller";
  // Two probes of two seconds, then about three seconds for the caller to read.
  int64_t took = f.clock.now_ms - start;
  EXPECT_GE(took, 4000 + 2900);
  EXPECT_LE(took, 4000 + 3100);
  EXPECT_EQ(FilesInDir(), 0u) << "SETUP.DAT is not needed and nothing is created";
}

TEST_F(StartUpTest, ColourQuestionReadsAgainUntilYOrN) {
  f.door.ColourFlag = 0;
  f.line.Type("x").Type("n", 0, [&] {
    EXPECT_EQ(Row(9).substr(0, 25), "Make your selection:  [x]");
    EXPECT_EQ(Row(3).substr(0, 52), "Therefore, you must have an ANSI compatiable system.");
  });
  EXPECT_EQ(Run(), kExitNormal);
  size_t last = f.line.sent.rfind("\x1b[9;24f");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(f.line.sent.substr(last + 7, 1), "n") << "the n is echoed over the x";
  EXPECT_NE(f.line.sent.find("Thank you for using Fieldmark"), std::string::npos);
  EXPECT_FALSE(dir.Exists("PLAYERS.DAT"));
}

TEST_F(StartUpTest, YesToTheColourQuestionPlaysInColourAndGivesBackTheCallersSetting) {
  WriteSetup();
  f.door.ColourFlag = 0;
  int16_t colour_in_menu = 0;
  f.line.Type("y").Type("\r").Type("Rams\r");
  f.line.Type("q", 0, [&] { colour_in_menu = f.door.ColourFlag; }).Type("\r");
  EXPECT_EQ(Run(), kExitNormal);
  EXPECT_EQ(colour_in_menu, -1);
  EXPECT_EQ(f.door.ColourFlag, 0) << "the drop file's own setting is what goes back";
}

TEST_F(StartUpTest, BrokenSetupEndsInTheErrorTrapBeforeTheTitle) {
  struct Case {
    const char* setup;
    const char* logged;
  } cases[] = {{nullptr, "DoorFrame: ERROR # 53 "},
               {"a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", "DoorFrame: ERROR # 62 "}};
  for (const auto& c : cases) {
    test::TempDir here;
    test::ScopedChdir in(here.path());
    test::FakeDoor door;
    door.door.log_path = here.File("fieldmark.log");
    if (c.setup) here.Write("SETUP.DAT", c.setup);
    Visit visit(door.door);
    EXPECT_EQ(test::RunToStatus([&] { return RunVisit(visit); }), kExitError);
    EXPECT_NE(here.Read("fieldmark.log").find(c.logged), std::string::npos) << c.logged;
    EXPECT_EQ(door.line.sent.find("Press (ENTER)"), std::string::npos) << "no title screen";
  }
}

// The data files are opened for creation, so a data path naming no folder is a missing path,
// told apart from the missing SETUP.DAT (53) above.
TEST_F(StartUpTest, ADataPathNamingNoFolderIsPathNotFound) {
  dir.Write("A FILE", "");
  for (const char* path : {"nowhere/", "  nowhere/either/  ", "A FILE/"}) {
    SCOPED_TRACE(path);
    test::FakeDoor door;
    door.door.log_path = dir.File("fieldmark.log");
    dir.Write("fieldmark.log", "");
    dir.Write("SETUP.DAT", std::string(path) + "\r\n\r\n\r\n\r\n3\r\n10\r\n\r\n");
    door.line.Type("\r");  // past the title screen, to the caller's player
    Visit visit(door.door);
    EXPECT_EQ(test::RunToStatus([&] { return RunVisit(visit); }), kExitError);
    EXPECT_NE(dir.Read("fieldmark.log").find("DoorFrame: ERROR # 76 Path not found"),
              std::string::npos)
        << dir.Read("fieldmark.log");
  }
}

// Whatever is thrown, the error trap has it: the code logged, the colour setting the drop file
// gave written back to it (here after the colour question set colour on), status 1.
TEST_F(StartUpTest, EveryFailureReachesTheErrorTrap) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    const char* logged;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, "DoorFrame: ERROR # 7 Out of memory"},
      {"a system error",
       [] { throw std::system_error(ENOSPC, std::generic_category(), "writing"); },
       "DoorFrame: ERROR # 61 Disk Full"},
      {"any exception", [] { throw std::logic_error("a broken rule"); },
       "DoorFrame: ERROR # 51 Internal error"},
      {"anything at all", [] { throw 42; }, "DoorFrame: ERROR # 51 Internal error"},
  };
  WriteSetup();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // DOOR32.SYS, line 10: the caller's BBS setting is no colour.
    dir.Write("door32.sys",
              "2\r\n8\r\n38400\r\nBoard\r\n1\r\nAnn\r\nann\r\n10\r\n60\r\n0\r\n1\r\n");
    dir.Write("fieldmark.log", "");
    test::FakeDoor door;
    door.door.log_path = dir.File("fieldmark.log");
    std::string error;
    ASSERT_TRUE(ReadDropFile(dir.File("door32.sys"), &door.door.drop, &error)) << error;
    door.door.ColourFlag = 0;
    door.line.Type("y").Type("\r").Type("Rams\r", 0, c.fail);  // thrown at the team name
    Visit visit(door.door);
    EXPECT_EQ(test::RunToStatus([&] { return RunVisit(visit); }), kExitError);
    std::string log = dir.Read("fieldmark.log");
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    DropInfo back;
    ASSERT_TRUE(ReadDropFile(dir.File("door32.sys"), &back, &error)) << error;
    EXPECT_FALSE(back.colour) << "the caller's own setting goes back";
    EXPECT_EQ(dir.Read("PLAYERS.DAT"), "");
  }
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

TEST_F(StartUpTest, EmptyTeamNameGoesThroughTheWholeQuitPathAndLeavesNoRecord) {
  WriteSetup();
  bool goodbye = false;
  f.line.Type("\r").Type("   \r").Type(
      "\r", 0, [&] { goodbye = f.line.sent.find("Press (ENTER)") != std::string::npos; });
  EXPECT_EQ(Run(), kExitNormal);
  EXPECT_TRUE(goodbye);
  EXPECT_EQ(dir.Read("PLAYERS.DAT"), "");
  EXPECT_NE(f.line.sent.find("Thank you for using Fieldmark"), std::string::npos);
}

}  // namespace
}  // namespace fm

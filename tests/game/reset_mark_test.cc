#include "game/reset_mark.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "game/visit_state.h"
#include "support/fake_line.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

namespace fm {
namespace {

class ResetMarkTest : public ::testing::Test {
 protected:
  ResetMarkTest() { v.settings.DataPath = " " + dir.path() + "/ "; }

  test::TempDir dir;
  test::FakeDoor f;
  Visit v{f.door};
};

TEST_F(ResetMarkTest, WritesOneLineReplacingTheOldContent) {
  WriteResetMark(v, "K");
  EXPECT_EQ(dir.Read("RESET.DAT"), "K\r\n");
  dir.Write("RESET.DAT", "Y, the sysop reset the scores\r\nsecond line\r\n");
  WriteResetMark(v, "N");
  EXPECT_EQ(dir.Read("RESET.DAT"), "N\r\n");
  EXPECT_EQ(ReadResetMark(v), "N");
}

TEST_F(ResetMarkTest, MissingFileReadsEmptyAndStaysMissing) {
  EXPECT_EQ(ReadResetMark(v), "");
  EXPECT_FALSE(dir.Exists("RESET.DAT"));
}

TEST_F(ResetMarkTest, ReadsTheFirstLineWhole) {
  struct Case {
    const char* bytes;
    const char* mark;
  };
  const Case cases[] = {
      {"K\r\n", "K"},    {" y\r\n", " y"}, {"Y, reset ,\r\nN\r\n", "Y, reset ,"},
      {"N\nK\n", "N"},   {"Y", "Y"},       {"", ""},
      {"\r\nY\r\n", ""},
  };
  for (const Case& c : cases) {
    dir.Write("RESET.DAT", c.bytes);
    EXPECT_EQ(ReadResetMark(v), c.mark) << "'" << c.bytes << "'";
  }
}

// The sysop may keep the marker elsewhere behind a link, with a mode of the sysop's choosing,
// or in a data directory the door may not write: the door writes the file where it is.
TEST_F(ResetMarkTest, IsWrittenWhereItIsThroughTheSysopsLink) {
  namespace fs = std::filesystem;
  dir.Write("shared.mark", "Y\r\n");
  chmod(dir.File("shared.mark").c_str(), 0600);
  fs::create_symlink("shared.mark", dir.File("RESET.DAT"));
  WriteResetMark(v, "K");
  EXPECT_TRUE(fs::is_symlink(dir.File("RESET.DAT")));
  EXPECT_EQ(dir.Read("shared.mark"), "K\r\n");
  EXPECT_EQ(fs::status(dir.File("shared.mark")).permissions(), fs::perms(0600));
  EXPECT_EQ(ReadResetMark(v), "K");
}

TEST_F(ResetMarkTest, IsWrittenInADirectoryTheDoorMayNotWrite) {
  dir.Write("RESET.DAT", "Y\r\n");
  chmod(dir.File("RESET.DAT").c_str(), 0666);
  chmod(dir.path().c_str(), 0555);
  int status = test::RunUnprivileged([&] {
    WriteResetMark(v, "N");
    return 0;
  });
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.Read("RESET.DAT"), "N\r\n");
}

}  // namespace
}  // namespace fm

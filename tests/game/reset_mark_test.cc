#include "game/reset_mark.h"

#include <gtest/gtest.h>

#include "game/visit_state.h"
#include "support/fake_line.h"
#include "support/temp_dir.h"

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

}  // namespace
}  // namespace fm

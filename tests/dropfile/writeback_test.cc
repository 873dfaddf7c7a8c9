// Writing the graphics setting back: only the one field changes, in the words of its format;
// files without the field stay as they are; the file is replaced whole under its own name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "dropfile/dropfile.h"
#include "dropfile_test_util.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

using test::JoinLines;

struct PatchCase {
  const char* name;
  DropFormat format;
  std::string colour_on;  // a file that says colour is on
  int line;
  const char* off;
  const char* on;
};

const PatchCase kPatchCases[] = {
    {"door32", DropFormat::kDoor32,
     JoinLines({"2", "8", "38400", "Board", "1", "Ann", "ann", "10", "60", "4", "1"}), 10, "0",
     "1"},
    {"doorsys 5 lines", DropFormat::kDoorSys, JoinLines({"Gus Real", "0", "0", "45", "G"}, "\n"), 5,
     "M", "G"},
    {"dorinfo", DropFormat::kDorinfo,
     JoinLines({"B", "S", "O", "COM1", "2400", "0", "Hal", "", "", "2", "10", "20", "-1"}), 10, "0",
     "1"},
    {"chain", DropFormat::kChain,
     JoinLines({"1", "H", "R", "", "30", "M", "0", "01/01/99", "80", "25", "10", "0", "0", "1", "1",
                "60"}),
     14, "0", "1"},
    {"callinfo", DropFormat::kCallinfo, JoinLines({"Cal", "5", "Here", "10", "75", "COLOR", "PW"}),
     6, "MONO", "COLOR"},
    {"sfdoors lower case", DropFormat::kSfdoors,
     JoinLines({"1", "Sam", "PW", "Sam", "0", "0", "50", "0", "C:\\", "true", "10"}), 10, "false",
     "true"},
    {"userinfo", DropFormat::kUserinfo, JoinLines({"Uma", "LOCAL", "8", "Y", "N"}), 4, "N", "Y"},
    {"gtuser", DropFormat::kGtuser, JoinLines({"A", "Gil", "Real", "", "2400", "ANSI", "", "40"}),
     6, "ASCII", "ANSI"},
    {"tribbs with blanks", DropFormat::kTribbs,
     JoinLines({"5", "Tia", "PW", "10", "N", "  Y  ", "55"}), 6, "N", "Y"},
};

TEST(DropFileWriteBackTest, ChangesOnlyTheGraphicsField) {
  for (const PatchCase& c : kPatchCases) {
    SCOPED_TRACE(c.name);
    std::string off;
    ASSERT_TRUE(PatchDropGraphics(c.format, c.colour_on, false, &off));
    EXPECT_EQ(off, test::WithLineValue(c.colour_on, c.line, c.off));
    std::string on;
    ASSERT_TRUE(PatchDropGraphics(c.format, off, true, &on));
    EXPECT_EQ(on, test::WithLineValue(c.colour_on, c.line, c.on));
    DropInfo info;
    std::string error;
    ASSERT_TRUE(ParseDropFile(c.format, off, &info, &error)) << error;
    EXPECT_FALSE(info.colour);
  }
}

TEST(DropFileWriteBackTest, LeavesFilesWithoutTheFieldAlone) {
  const std::pair<DropFormat, std::string> cases[] = {
      {DropFormat::kDoor32, JoinLines({"2", "8", "38400", "Board", "1", "Ann", "ann", "10", "60"})},
      {DropFormat::kDorinfo, JoinLines({"B", "S", "O", "COM1", "2400", "0", "Hal", "", ""})},
      {DropFormat::kGtuser, JoinLines({"A", "Gil", "Real", "", "2400", "VT100", "", "40"})},
      {DropFormat::kDoorSys, JoinLines({"COM1:", "2400", "8", "1", "2400", "Y", "Y", "Y", "Y",
                                        "Ann", "Town", "", "", "", "10", "1", "", "600", "10"})},
  };
  for (const auto& [format, bytes] : cases) {
    std::string patched = "unchanged";
    EXPECT_FALSE(PatchDropGraphics(format, bytes, false, &patched)) << DropFormatName(format);
    EXPECT_EQ(patched, "unchanged");
  }
}

class WriteBackFileTest : public ::testing::Test {
 protected:
  // CR LF lines, comment lines after the data and a DOS end-of-file byte, all to be kept.
  const std::string original_ = JoinLines({"2", "8", "38400", "Board", "1", "Ann Real", "ann", "10",
                                           "60", "1", "3", "; comment kept"}) +
                                "\x1a";
  test::TempDir dir_;
  std::string path_ = dir_.File("door32.sys");

  DropInfo ReadBack() {
    DropInfo info;
    std::string error;
    EXPECT_TRUE(ReadDropFile(path_, &info, &error)) << error;
    return info;
  }
  std::vector<std::string> Listing() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(WriteBackFileTest, AnUnchangedSettingWritesNothing) {
  dir_.Write("door32.sys", original_);
  ino_t before = test::InodeOf(path_);
  std::string error;
  ASSERT_TRUE(WriteBackDropFile(ReadBack(), true, &error)) << error;
  EXPECT_EQ(test::InodeOf(path_), before);
  EXPECT_EQ(dir_.Read("door32.sys"), original_);
}

TEST_F(WriteBackFileTest, AChangedSettingReplacesTheFileUnderItsOwnNameAndMode) {
  dir_.Write("door32.sys", original_);
  chmod(path_.c_str(), 0640);
  ino_t before = test::InodeOf(path_);
  std::string error;
  ASSERT_TRUE(WriteBackDropFile(ReadBack(), false, &error)) << error;
  EXPECT_EQ(dir_.Read("door32.sys"), test::WithLineValue(original_, 10, "0"));
  EXPECT_NE(test::InodeOf(path_), before);  // renamed over, never rewritten in place
  EXPECT_EQ(Listing(), std::vector<std::string>{"door32.sys"});
  struct stat st {};
  stat(path_.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(WriteBackFileTest, FailsClearlyWhenTheFileIsGone) {
  dir_.Write("door32.sys", original_);
  DropInfo info = ReadBack();
  std::filesystem::remove(path_);
  std::string error;
  EXPECT_FALSE(WriteBackDropFile(info, false, &error));
  EXPECT_NE(error.find("door32.sys"), std::string::npos) << error;
  EXPECT_TRUE(Listing().empty());
}

TEST_F(WriteBackFileTest, NoDropFileNothingToWrite) {
  DropInfo none;
  std::string error;
  EXPECT_TRUE(WriteBackDropFile(none, true, &error));
  EXPECT_TRUE(Listing().empty());
}

}  // namespace
}  // namespace fm

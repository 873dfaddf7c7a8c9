// Real drop files from public repositories, read where they are kept (never copied into the
// project): the values they hold, and a write-back that changes the graphics field only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "door/dropfile.h"
#include "dropfile_test_util.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

const char kSampleDir[] = "/work/shared/notes/dropfile-samples";

struct Sample {
  const char* file;
  DropFormat format;
  const char* real_name;
  const char* alias;
  const char* sysop;
  const char* bbs;
  int minutes;
  int seconds;
  const char* graphics;
  bool colour;
  int node;
  int com_port;
  int connect_baud;
  int locked_baud;
  bool local;
  int comm_type;
  int handle;
  int graphics_line;
  const char* turned_off;  // the graphics field after colour is turned off
};

const Sample kSamples[] = {
    {"cycon-odyssey.DOOR.SYS", DropFormat::kDoorSys, "CORPORAL CLEGG", "Corporal Clegg",
     "Corporal Clegg", "", 32756, 1965406, "GR", true, 2, 0, 0, 0, true, 0, -1, 20, "NG"},
    // Lines 32 on do not follow the extended layout: its "Sysop" alias line is not believed.
    {"space-ace.DOOR.SYS", DropFormat::kDoorSys, "BEAN ZILLA", "", "", "", 452, 27120, "GR", true,
     1, 0, 38400, 38400, true, 0, -1, 20, "NG"},
    {"roo.DOOR.SYS", DropFormat::kDoorSys, "Frank Boyd", "", "", "", 998, 59880, "GR", true, 1, 4,
     19200, 19200, false, 1, -1, 20, "NG"},
    // Line 5 is the old "locked" flag; the comment lines after line 31 are no alias.
    {"edandd.DOOR.SYS", DropFormat::kDoorSys, "John Stephenson", "", "", "", 1440, 86390, "GR",
     true, 1, 0, 0, 0, true, 0, -1, 20, "NG"},
    {"openolms.DOOR.SYS", DropFormat::kDoorSys, "Pete Rocca", "a", "Pete Rocca", "", 599, 35940,
     "GR", true, 1, 0, 0, 0, true, 0, -1, 20, "NG"},
    {"openolms.DORINFO1.DEF", DropFormat::kDorinfo, "PETE ROCCA", "", "PETE ROCCA",
     "MULTIBOARD COMMUNICATIONS", 599, 35940, "3", true, 1, 0, 0, 0, true, 0, -1, 10, "0"},
    {"jezebel.DORINFO1.DEF", DropFormat::kDorinfo, "Jason Kessler", "", "Brian Schulteis",
     "Planet Zod", 60, 3600, "1", true, 1, 2, 38400, 38400, false, 1, -1, 10, "0"},
    {"opendoors-example.DORINFO1.DEF", DropFormat::kDorinfo, "TEST USER", "", "THE SYSOP",
     "TEST BBS", 60, 3600, "1", true, 1, 0, 0, 0, true, 0, -1, 10, "0"},
    {"bbs-sabacc.door32.sys", DropFormat::kDoor32, "Test Player", "TestUser", "", "", 90, 5400, "1",
     true, 1, -1, 38400, 0, false, 2, 8, 10, "0"},
    {"ec2game.door32.sys", DropFormat::kDoor32, "Mason Green", "Zzzzrrr", "", "", 90, 5400, "1",
     true, 0, -1, 38400, 0, false, 2, 8, 10, "0"},
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SampleTest : public ::testing::TestWithParam<Sample> {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(kSampleDir)) GTEST_SKIP() << "no samples at " << kSampleDir;
  }
  std::string Path() const { return std::string(kSampleDir) + "/" + GetParam().file; }
};

TEST_P(SampleTest, ReadsTheValuesItHolds) {
  const Sample& s = GetParam();
  DropInfo info;
  std::string error;
  ASSERT_TRUE(ReadDropFile(Path(), &info, &error)) << error;
  EXPECT_EQ(info.format, s.format);
  EXPECT_EQ(info.path, Path());
  EXPECT_EQ(info.real_name, s.real_name);
  EXPECT_EQ(info.alias, s.alias);
  EXPECT_EQ(info.sysop_name, s.sysop);
  EXPECT_EQ(info.bbs_name, s.bbs);
  EXPECT_EQ(info.minutes_left, s.minutes);
  EXPECT_EQ(info.seconds_left, s.seconds);
  EXPECT_EQ(info.graphics, s.graphics);
  EXPECT_EQ(info.colour, s.colour);
  EXPECT_EQ(info.node, s.node);
  EXPECT_EQ(info.com_port, s.com_port);
  EXPECT_EQ(info.connect_baud, s.connect_baud);
  EXPECT_EQ(info.locked_baud, s.locked_baud);
  EXPECT_EQ(info.local, s.local);
  EXPECT_EQ(info.comm_type, s.comm_type);
  EXPECT_EQ(info.handle, s.handle);
}

TEST_P(SampleTest, WriteBackChangesOnlyTheGraphicsField) {
  const Sample& s = GetParam();
  std::string original = ReadBytes(Path());
  test::TempDir dir;
  dir.Write(s.file, original);
  DropInfo info;
  std::string error;
  ASSERT_TRUE(ReadDropFile(dir.File(s.file), &info, &error)) << error;

  ASSERT_TRUE(WriteBackDropFile(info, false, &error)) << error;
  std::string off = dir.Read(s.file);
  EXPECT_EQ(off, test::WithLineValue(original, s.graphics_line, s.turned_off));
  EXPECT_EQ(off.size(), original.size() - std::string_view(s.graphics).size() +
                            std::string_view(s.turned_off).size());

  DropInfo reread;
  ASSERT_TRUE(ReadDropFile(dir.File(s.file), &reread, &error)) << error;
  EXPECT_FALSE(reread.colour);
  ASSERT_TRUE(WriteBackDropFile(reread, true, &error)) << error;
  std::string on = dir.Read(s.file);
  // GR and 1 come back as they were; DORINFO's 3 comes back as plain ANSI (1).
  EXPECT_EQ(on, test::WithLineValue(original, s.graphics_line,
                                    s.format == DropFormat::kDoorSys ? "GR" : "1"));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleTest, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& p) {
                           std::string name = p.param.file;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace fm

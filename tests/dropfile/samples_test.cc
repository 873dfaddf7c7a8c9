// Real drop files from public repositories, read where they are kept (never copied into the
// project): the values they hold, and a write-back that changes the graphics field only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dropfile/dropfile.h"
#include "dropfile_test_util.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

// The research notes sit beside the project's checkout; CMake passes their place.
const char kSampleDir[] = FIELDMARK_SHARED_DIR "/notes/dropfile-samples";

struct Sample {
  const char* file;
  DropFormat format;
  int graphics_line;
  const char* turned_off;  // the graphics field after colour is turned off
  test::ExpectedDrop expect;
};

const Sample kSamples[] = {
    {"cycon-odyssey.DOOR.SYS",
     DropFormat::kDoorSys,
     20,
     "NG",
     {"CORPORAL CLEGG", "Corporal Clegg", "Corporal Clegg", "", 32756, 1965406, "GR", true, 2, 0, 0,
      0, true, 0, -1}},
    // Lines 32 on do not follow the extended layout: its "Sysop" alias line is not believed.
    {"space-ace.DOOR.SYS",
     DropFormat::kDoorSys,
     20,
     "NG",
     {"BEAN ZILLA", "", "", "", 452, 27120, "GR", true, 1, 0, 38400, 38400, true, 0, -1}},
    {"roo.DOOR.SYS",
     DropFormat::kDoorSys,
     20,
     "NG",
     {"Frank Boyd", "", "", "", 998, 59880, "GR", true, 1, 4, 19200, 19200, false, 1, -1}},
    // Line 5 is the old "locked" flag; the comment lines after line 31 are no alias.
    {"edandd.DOOR.SYS",
     DropFormat::kDoorSys,
     20,
     "NG",
     {"John Stephenson", "", "", "", 1440, 86390, "GR", true, 1, 0, 0, 0, true, 0, -1}},
    {"openolms.DOOR.SYS",
     DropFormat::kDoorSys,
     20,
     "NG",
     {"Pete Rocca", "a", "Pete Rocca", "", 599, 35940, "GR", true, 1, 0, 0, 0, true, 0, -1}},
    {"openolms.DORINFO1.DEF",
     DropFormat::kDorinfo,
     10,
     "0",
     {"PETE ROCCA", "", "PETE ROCCA", "MULTIBOARD COMMUNICATIONS", 599, 35940, "3", true, 1, 0, 0,
      0, true, 0, -1}},
    {"jezebel.DORINFO1.DEF",
     DropFormat::kDorinfo,
     10,
     "0",
     {"Jason Kessler", "", "Brian Schulteis", "Planet Zod", 60, 3600, "1", true, 1, 2, 38400, 38400,
      false, 1, -1}},
    {"opendoors-example.DORINFO1.DEF",
     DropFormat::kDorinfo,
     10,
     "0",
     {"TEST USER", "", "THE SYSOP", "TEST BBS", 60, 3600, "1", true, 1, 0, 0, 0, true, 0, -1}},
    {"bbs-sabacc.door32.sys",
     DropFormat::kDoor32,
     10,
     "0",
     {"Test Player", "TestUser", "", "", 90, 5400, "1", true, 1, -1, 38400, 0, false, 2, 8}},
    {"ec2game.door32.sys",
     DropFormat::kDoor32,
     10,
     "0",
     {"Mason Green", "Zzzzrrr", "", "", 90, 5400, "1", true, 0, -1, 38400, 0, false, 2, 8}},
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
    if (std::filesystem::is_directory(kSampleDir)) return;
    // A CI run without the samples would report green on tests that never ran.
    if (std::getenv("CI") != nullptr) FAIL() << "no drop-file samples at " << kSampleDir;
    GTEST_SKIP() << "no samples at " << kSampleDir;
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
  test::ExpectDrop(info, s.expect);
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
  EXPECT_EQ(off.size(), original.size() - std::string_view(s.expect.graphics).size() +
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

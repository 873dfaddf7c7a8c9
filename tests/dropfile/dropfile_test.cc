// Reading the text drop files: one table of our own fixtures in the shapes BBSes write
// (WWIV's seconds, ENiGMA's placeholders, CHAIN.TXT's decimals, both TRIBBS.SYS lengths ...),
// the lenient splitting, the errors, and what ReadDropFile takes from the file's name.
#include "dropfile/dropfile.h"

#include <gtest/gtest.h>

#include <map>

#include "dropfile_test_util.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

using test::JoinLines;

// A 52-line DOOR.SYS as ENiGMA writes it (fixed placeholders included); lines in changes
// replace the numbered ones, "\x01" deletes one.
std::string DoorSys(const std::map<int, std::string>& changes = {}, std::string_view eol = "\r\n") {
  // clang-format off
  std::vector<std::string> lines = {
      "COM1:", "57600", "8", "3", "57600", "Y", "Y", "Y", "Y", "Erin Real", "Anywhere",
      "123-456-7890", "123-456-7890", "NOPE", "30", "12", "01/02/25", "15360", "256", "GR", "25",
      "N", "1,2,3,4,5,6,7", "1", "01/01/99", "9", "Z", "0", "0", "0", "999999", "01/01/80",
      "X:\\MAIN\\", "X:\\GEN\\", "sysop", "erin", "00:05", "Y", "Y", "Y", "7", "256", "07/07/90",
      "10:30", "10:30", "9999", "0", "0", "0", "None", "0", "0"};
  // clang-format on
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto change = changes.find(static_cast<int>(i + 1));
    std::string line = change == changes.end() ? lines[i] : change->second;
    if (line != "\x01") out += line + std::string(eol);
  }
  return out;
}

// clang-format off
std::string Chain(std::string_view remote, std::string_view seconds, std::string_view baud) {
  return JoinLines({"1", "HANDLE", "Real Person", "", "30", "M", "      0.00", "01/01/99", "80",
                    "25", "255", "1", "1", "1", remote, seconds, "C:\\WWIV\\GFILES\\",
                    "C:\\WWIV\\DATA\\", "990101.LOG", baud, "1", "Fieldmark Test BBS",
                    "The Sysop", "0", "0", "0", "0", "0", "0", "8N1", "38400", "0"});
}

std::string Callinfo(std::string_view rate_code, std::string_view colour,
                     std::string_view session, std::string_view port) {
  return JoinLines({"Cal Real", rate_code, "Somewhere", "10", "75", colour, "PW", "4", "5",
                    "10:00", "10:00 01/01/99", "ABC", "0", "10", "0", "1000", "555-1234",
                    "01/01/99 10:00", "EXPERT", "Zmodem", "01/01/99", "12", "24", "100", "1",
                    "2", "8", session, port, "01/01/70", "38400", "FALSE", "Normal Connection",
                    "01/01/99 10:00", "4", "1"});
}
// clang-format on

std::string Sfdoors(std::string_view baud, std::string_view ansi) {
  return JoinLines(
      {"12",       "Sam Real", "PW",      "Sam",   baud,   "1",  "50",       "36000",
       "C:\\SF\\", ansi,       "10",      "0",     "0",    "60", "35000",    "0",
       "FALSE",    "FALSE",    "FALSE",   "19200", "TRUE", "1",  "1",        "2",
       "10",       "0",        "1000000", "0",     "0",    "0",  "555-1234", "Town, ST"},
      "\n");
}

std::string Tribbs19(std::string_view port, std::string_view baud, std::string_view locked) {
  return JoinLines({"5", "Tia Real", "PW", "10", "N", "Y", "55", "555-1234", "Town, ST", "01/02/70",
                    "3", port, baud, locked, "Y", "Y", "Tri Board", "Tri Sysop", "tia"});
}

struct ReadCase {
  const char* name;
  DropFormat format;
  std::string bytes;
  test::ExpectedDrop expect;
  const char* warning;       // a part of one warning, or "" for none at all
  bool placeholder = false;  // the time left is a figure BBSes write in place of the time
};

const ReadCase kReadCases[] = {
    // DOOR32.SYS
    {"door32 wwiv seconds",
     DropFormat::kDoor32,
     JoinLines({"0", "5", "38400", "WWIV 5.7", "3", "Ann Real", "ANN", "20", "3600", "1", "2"},
               "\n"),
     {"Ann Real", "ANN", "", "", 60, 3600, "1", true, 2, -1, 38400, 0, true, 0, 5},
     ""},  // seconds are WWIV's normal way: nothing to warn about
    {"door32 enigma socket -1",
     DropFormat::kDoor32,
     JoinLines({"2", "-1", "57600", "Enigma Board", "7", "Bob Real", "bob", "30", "546", "1", "3"}),
     {"Bob Real", "bob", "", "", 546, 32760, "1", true, 3, -1, 57600, 0, false, 2, -1},
     "",
     true},
    {"door32 serial",
     DropFormat::kDoor32,
     JoinLines({"1", "1234", "19200", "Mystic 1.12", "1", "Cy Real", "Cy", "10", "45", "0", "4"}),
     {"Cy Real", "Cy", "", "", 45, 2700, "0", false, 4, -1, 19200, 19200, false, 1, 1234},
     ""},
    // Found by fuzzing: a negative rate was kept as it stood, unlike in every other format.
    {"door32 serial, negative rate",
     DropFormat::kDoor32,
     JoinLines({"1", "1234", "-1", "Mystic 1.12", "1", "Cy Real", "Cy", "10", "45", "0", "4"}),
     {"Cy Real", "Cy", "", "", 45, 2700, "0", false, 4, -1, 0, 0, false, 1, 1234},
     ""},
    {"door32 rip, blanks, end-of-file byte",
     DropFormat::kDoor32,
     JoinLines(
         {"2", "6", "38400", "Synchronet", "1", "  Dee Real  ", "Dee", "10", "12 ", "3", " 1"}) +
         "\x1a",
     {"Dee Real", "Dee", "", "", 12, 720, "3", true, 1, -1, 38400, 0, false, 2, 6},
     ""},
    {"door32 without emulation and node",
     DropFormat::kDoor32,
     JoinLines({"0", "0", "0", "Board", "1", "Eve Real", "", "10", "-5"}),
     {"Eve Real", "", "", "", -1, -1, "", false, 0, -1, 0, 0, true, 0, 0},
     "the time left \"-5\" is damaged (no figure of 0 or more)\n"},
    // A time field that holds no figure of 0 or more is damaged; a blank one gives none, and 0
    // keeps its meaning.
    {"door32 with letters for its time",
     DropFormat::kDoor32,
     JoinLines({"0", "0", "0", "Board", "1", "Eve Real", "", "10", "abc"}),
     {"Eve Real", "", "", "", -1, -1, "", false, 0, -1, 0, 0, true, 0, 0},
     "the time left \"abc\" is damaged (no figure of 0 or more)\n"},
    {"door32 with a blank time",
     DropFormat::kDoor32,
     JoinLines({"0", "0", "0", "Board", "1", "Eve Real", "", "10", "  "}),
     {"Eve Real", "", "", "", -1, -1, "", false, 0, -1, 0, 0, true, 0, 0},
     ""},
    {"door32 with a time of 0",
     DropFormat::kDoor32,
     JoinLines({"0", "0", "0", "Board", "1", "Eve Real", "", "10", "0"}),
     {"Eve Real", "", "", "", 0, 0, "", false, 0, -1, 0, 0, true, 0, 0},
     ""},
    {"doorsys with both time lines damaged",
     DropFormat::kDoorSys,
     DoorSys({{18, "-60"}, {19, "x"}}),
     {"Erin Real", "erin", "sysop", "", -1, -1, "GR", true, 3, 1, 57600, 57600, false, 1, -1},
     "the time left \"x\" is damaged"},
    {"doorsys with damaged minutes and good seconds",
     DropFormat::kDoorSys,
     DoorSys({{18, "1200"}, {19, "-1"}}),
     {"Erin Real", "erin", "sysop", "", 20, 1200, "GR", true, 3, 1, 57600, 57600, false, 1, -1},
     ""},
    {"dorinfo with minutes below 0",
     DropFormat::kDorinfo,
     JoinLines({"Board", "Sys", "Op", "COM0", "0", "0", "Dot", "Real", "", "1", "10", "-5"}),
     {"Dot Real", "", "Sys Op", "Board", -1, -1, "1", true, 0, 0, 0, 0, true, 0, -1},
     "the time left \"-5\" is damaged"},
    // DOOR.SYS
    {"doorsys enigma",
     DropFormat::kDoorSys,
     DoorSys(),
     {"Erin Real", "erin", "sysop", "", 256, 15360, "GR", true, 3, 1, 57600, 57600, false, 1, -1},
     "",
     true},
    {"doorsys socket",
     DropFormat::kDoorSys,
     DoorSys({{1, "COM0:SOCKET7"}, {2, "0"}, {18, "600"}, {19, "10"}}),
     {"Erin Real", "erin", "sysop", "", 10, 600, "GR", true, 3, 0, 0, 57600, true, 2, 7},
     ""},
    {"doorsys conference list on two lines",
     DropFormat::kDoorSys,
     DoorSys({{23, "1,2,3,4,5,6,7\r\n8,9,10"}, {19, "100"}, {18, "6000"}}),
     {"Erin Real", "erin", "sysop", "", 100, 6000, "GR", true, 3, 1, 57600, 57600, false, 1, -1},
     ""},
    {"doorsys capped seconds",
     DropFormat::kDoorSys,
     DoorSys({{18, "32767"}, {19, "600"}, {20, "NG"}}),
     {"Erin Real", "erin", "sysop", "", 600, 36000, "NG", false, 3, 1, 57600, 57600, false, 1, -1},
     ""},
    {"doorsys 7E, old locked flag",
     DropFormat::kDoorSys,
     DoorSys({{5, "Y"}, {20, "7E"}, {19, "5"}, {18, "300"}}, "\n"),
     {"Erin Real", "erin", "sysop", "", 5, 300, "7E", false, 3, 1, 57600, 19200, false, 1, -1},
     ""},
    // Found by fuzzing: 0.8 seconds beside 1 minute became 0 seconds left.
    {"doorsys seconds a fraction of the minutes",
     DropFormat::kDoorSys,
     DoorSys({{18, "0.8"}, {19, "1"}}),
     {"Erin Real", "erin", "sysop", "", 1, 60, "GR", true, 3, 1, 57600, 57600, false, 1, -1},
     ""},
    {"doorsys rip, seconds only",
     DropFormat::kDoorSys,
     DoorSys({{20, "RIP"}, {19, ""}, {18, "90"}}),
     {"Erin Real", "erin", "sysop", "", 1, 90, "RIP", true, 3, 1, 57600, 57600, false, 1, -1},
     ""},
    {"doorsys cut after line 20",
     DropFormat::kDoorSys,
     DoorSys().substr(0, DoorSys().find("25\r\nN\r\n1,2")),
     {"Erin Real", "", "", "", 256, 15360, "GR", true, 3, 1, 57600, 57600, false, 1, -1},
     "",
     true},
    {"doorsys 5 lines",
     DropFormat::kDoorSys,
     JoinLines({"Gus Real", "0", "0", "45", "G"}),
     {"Gus Real", "", "", "", 45, 2700, "G", true, 0, 0, 0, 0, true, 0, -1},
     ""},
    {"doorsys 5 lines remote",
     DropFormat::kDoorSys,
     JoinLines({"Gus Real", "2", "2400", "45", "M"}),
     {"Gus Real", "", "", "", 45, 2700, "M", false, 0, 2, 2400, 2400, false, 1, -1},
     ""},
    // DORINFOx.DEF
    {"dorinfo enigma doubled names",
     DropFormat::kDorinfo,
     JoinLines({"Enigma Board", "sysop", "sysop", "COM1", "57600", "0", "alice", "alice", "", "1",
                "10", "546", "-1"}),
     {"alice", "", "sysop", "Enigma Board", 546, 32760, "1", true, 0, 1, 57600, 57600, false, 1,
      -1},
     "both say",
     true},
    {"dorinfo one-word alias, bare port",
     DropFormat::kDorinfo,
     JoinLines({"BOARD", "Sys", "", "0", "0", "0", "g00r00", "", "", "0", "10", "30"}, "\n"),
     {"g00r00", "", "Sys", "BOARD", 30, 1800, "0", false, 0, 0, 0, 0, true, 0, -1},
     ""},
    // CHAIN.TXT
    {"chain wwiv",
     DropFormat::kChain,
     Chain("1", "    3600.00", "38400"),
     {"Real Person", "HANDLE", "The Sysop", "Fieldmark Test BBS", 60, 3600, "1", true, 0, 1, 38400,
      38400, false, 1, -1},
     ""},
    {"chain at the keyboard",
     DropFormat::kChain,
     Chain("0", "  1234.56", "KB"),
     {"Real Person", "HANDLE", "The Sysop", "Fieldmark Test BBS", 20, 1234, "1", true, 0, 1, 0,
      38400, true, 0, -1},
     ""},
    // CALLINFO.BBS
    {"callinfo remote",
     DropFormat::kCallinfo,
     Callinfo("6", "COLOR", "REMOTE", "COM2"),
     {"Cal Real", "", "", "", 75, 4500, "COLOR", true, 4, 2, 38400, 38400, false, 1, -1},
     ""},
    {"callinfo local",
     DropFormat::kCallinfo,
     Callinfo("5", "MONO", "LOCAL", "0"),
     {"Cal Real", "", "", "", 75, 4500, "MONO", false, 4, 0, 0, 38400, true, 0, -1},
     ""},
    // SFDOORS.DAT
    {"sfdoors remote",
     DropFormat::kSfdoors,
     Sfdoors("2400", "TRUE"),
     {"Sam Real", "", "", "", 50, 3000, "TRUE", true, 2, 1, 2400, 19200, false, 1, -1},
     ""},
    {"sfdoors local",
     DropFormat::kSfdoors,
     Sfdoors("0", "FALSE"),
     {"Sam Real", "", "", "", 50, 3000, "FALSE", false, 2, 1, 0, 19200, true, 0, -1},
     ""},
    // USERINFO.DAT
    {"userinfo",
     DropFormat::kUserinfo,
     JoinLines({"Uma Real", "LOCAL", "8", "Y", "N", "10:00 01/01/99", "10:05 01/01/99", "33", "N",
                "1", "0", "NORMAL", "0", "3", "uma", "N", "0", "0"}),
     {"Uma Real", "uma", "", "", 33, 1980, "Y", true, 0, -1, 0, 0, true, 0, -1},
     ""},
    // GTUSER.BBS
    {"gtuser",
     DropFormat::kGtuser,
     JoinLines({"A", "Gil", "Real", "", "2400,19200", "ANSI", "01/01/99", "40", "0", "12:00"}),
     {"Gil Real", "", "", "", 40, 2400, "ANSI", true, 0, -1, 2400, 19200, false, 0, -1},
     "best-effort"},
    // TRIBBS.SYS
    {"tribbs 19 lines",
     DropFormat::kTribbs,
     Tribbs19("1", "14400", "38400"),
     {"Tia Real", "tia", "Tri Sysop", "Tri Board", 55, 3300, "Y", true, 3, 1, 14400, 38400, false,
      1, -1},
     ""},
    {"tribbs 20 lines",
     DropFormat::kTribbs,
     Tribbs19("1", "14400", "0") + "N\r\n",
     {"Tia Real", "tia", "Tri Sysop", "Tri Board", 55, 3300, "Y", true, 3, 1, 14400, 14400, false,
      1, -1},
     ""},
    {"tribbs without birth date",
     DropFormat::kTribbs,
     JoinLines({"5", "Tia Real", "PW", "10", "N", "N", "55", "555-1234", "Town, ST", "3", "0", "0",
                "0", "N", "N", "Tri Board", "Tri Sysop", "tia", "N"}),
     {"Tia Real", "tia", "Tri Sysop", "Tri Board", 55, 3300, "N", false, 3, 0, 0, 0, true, 0, -1},
     "birth-date"},
};

TEST(DropFileReadTest, ReadsEachShape) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    DropInfo info;
    std::string error;
    ASSERT_TRUE(ParseDropFile(c.format, c.bytes, &info, &error)) << error;
    EXPECT_EQ(info.format, c.format);
    test::ExpectDrop(info, c.expect);
    std::string warnings;
    for (const std::string& w : info.warnings) warnings += w + "\n";
    if (std::string_view(c.warning).empty())
      EXPECT_EQ(warnings, "");
    else
      EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    EXPECT_EQ(info.placeholder_minutes, c.placeholder);
  }
}

TEST(DropFileReadTest, LineEndsAndEndingsReadAlike) {
  const std::string lines[] = {"2",   "8",  "38400", "Board", "1", "Fay Real",
                               "fay", "10", "30",    "1",     "5"};
  auto join = [&](const std::vector<std::string>& ends) {
    std::string out;
    for (size_t i = 0; i < 11; ++i) out += lines[i] + ends[i % ends.size()];
    return out;
  };
  const std::string shapes[] = {
      join({"\n"}),
      join({"\r\n"}),
      join({"\r\n", "\n", "\n"}),
      join({"\n"}).substr(0, join({"\n"}).size() - 1),  // no line end after the last line
      join({"\r\n"}) + "\x1a",
      join({"\r\n"}).substr(0, join({"\r\n"}).size() - 2) + "\x1a",
      join({"\n"}) + "; written by a test\n\n",
  };
  for (const std::string& bytes : shapes) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    DropInfo info;
    std::string error;
    ASSERT_TRUE(ParseDropFile(DropFormat::kDoor32, bytes, &info, &error)) << error;
    EXPECT_EQ(info.real_name, "Fay Real");
    EXPECT_EQ(info.alias, "fay");
    EXPECT_EQ(info.minutes_left, 30);
    EXPECT_TRUE(info.colour);
    EXPECT_EQ(info.node, 5);
  }
}

TEST(DropFileReadTest, RefusesFilesThatCannotBeThatFormat) {
  struct Bad {
    DropFormat format;
    std::string bytes;
    const char* message;
  };
  const Bad cases[] = {
      {DropFormat::kDoor32, JoinLines({"2", "8", "38400", "Board", "1"}), "too short"},
      {DropFormat::kDoor32, JoinLines({"Fay", "8", "38400", "Board", "1", "Fay", "fay"}),
       "comm type"},
      // Found by fuzzing: a number that is no comm type was taken as one.
      {DropFormat::kDoor32, JoinLines({"9", "8", "38400", "Board", "1", "Fay", "fay"}),
       "comm type"},
      {DropFormat::kDoor32, JoinLines({"-1", "8", "38400", "Board", "1", "Fay", "fay"}),
       "comm type"},
      {DropFormat::kDoor32, JoinLines({"2", "8", "38400", "Board", "1", " ", ""}),
       "no caller name"},
      {DropFormat::kDoorSys, JoinLines({"hello", "world"}), "COM port"},
      {DropFormat::kDoorSys, JoinLines({"COM1:", "2400", "8", "1"}), "too short"},
      {DropFormat::kDorinfo, JoinLines({"BOARD", "Sys", "Op", "COM1"}), "too short"},
      {DropFormat::kChain, "", "too short"},
      {DropFormat::kNone, "x\n", "no reader"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.message);
    DropInfo info;
    info.real_name = "untouched";
    std::string error;
    EXPECT_FALSE(ParseDropFile(c.format, c.bytes, &info, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(info.real_name, "untouched");
  }
}

// A field is never longer than 80 bytes, whatever a line holds, so that no name, message or
// log line carries a line of the file whole.
TEST(DropFileReadTest, EveryFieldIsCutToEightyBytes) {
  const std::string long_text(50'000, 'L');
  DropInfo info;
  std::string error;
  ASSERT_TRUE(ParseDropFile(
      DropFormat::kDoor32,
      JoinLines({"0", "0", "38400", long_text, "1", long_text, "A" + long_text, "100", "60", "1"}),
      &info, &error))
      << error;
  EXPECT_EQ(info.software, std::string(80, 'L'));
  EXPECT_EQ(info.real_name, std::string(80, 'L'));
  EXPECT_EQ(info.alias, "A" + std::string(79, 'L'));
  EXPECT_FALSE(ParseDropFile(DropFormat::kDoor32,
                             JoinLines({"x" + long_text, "0", "38400", "B", "1", "Fay", "fay"}),
                             &info, &error));
  EXPECT_NE(error.find("comm type"), std::string::npos) << error;
  EXPECT_LT(error.size(), 200u);
}

TEST(DropFileReadTest, FormatComesFromTheNameInAnyCase) {
  const std::pair<const char*, DropFormat> names[] = {
      {"DOOR32.SYS", DropFormat::kDoor32},    {"door32.sys", DropFormat::kDoor32},
      {"Door.Sys", DropFormat::kDoorSys},     {"/bbs/node1/DORINFO1.DEF", DropFormat::kDorinfo},
      {"dorinfoa.def", DropFormat::kDorinfo}, {"DORINFO12.DEF", DropFormat::kDorinfo},
      {"pcboard.sys", DropFormat::kPcboard},  {"CALLINFO.BBS", DropFormat::kCallinfo},
      {"SFDoors.dat", DropFormat::kSfdoors},  {"USERINFO.DAT", DropFormat::kUserinfo},
      {"gtuser.bbs", DropFormat::kGtuser},    {"TRIBBS.SYS", DropFormat::kTribbs},
      {"chain.txt", DropFormat::kChain},      {"node1.door.sys", DropFormat::kDoorSys},
      {"USERS.SYS", DropFormat::kNone},       {"DORINFO.DEF", DropFormat::kNone},
      {"DORINFO-1.DEF", DropFormat::kNone},   {"door.sys.bak", DropFormat::kNone},
      {"DOOR.SYS/", DropFormat::kNone},
  };
  for (const auto& [name, format] : names) EXPECT_EQ(DropFormatForName(name), format) << name;
}

TEST(DropFileReadTest, ReadDropFileTakesTheNodeFromADorinfoName) {
  const std::pair<const char*, int> names[] = {
      {"DORINFO7.DEF", 7},  {"DORINFO0.DEF", 10}, {"DORINFOC.DEF", 12},
      {"DORINFOa.DEF", 11}, {"dorinfoa.def", 10}, {"DORINFO12.DEF", 12},
  };
  const std::string bytes = JoinLines(
      {"BOARD", "Sys", "Op", "COM1", "2400 BAUD,N,8,1", "0", "Hal", "Real", "", "1", "10", "20"});
  for (const auto& [name, node] : names) {
    test::TempDir dir;
    dir.Write(name, bytes);
    DropInfo info;
    std::string error;
    ASSERT_TRUE(ReadDropFile(dir.File(name), &info, &error)) << error;
    EXPECT_EQ(info.node, node) << name;
    EXPECT_EQ(info.path, dir.File(name));
    EXPECT_EQ(info.real_name, "Hal Real");
  }
}

TEST(DropFileReadTest, ReadDropFileReportsNameAndFileFailures) {
  test::TempDir dir;
  dir.Write("NOTES.TXT", "hello\n");
  dir.Write("DOOR32.SYS", "2\n8\n");
  struct Bad {
    std::string path;
    const char* message;
  };
  const Bad cases[] = {
      {dir.File("NOTES.TXT"), "NOTES.TXT is no drop file's name, and its lines are not those"},
      {dir.File("CHAIN.TXT"), "no drop file"},
      {dir.File("DOOR32.SYS"), "too short for a DOOR32.SYS"},
  };
  for (const Bad& c : cases) {
    DropInfo info;
    std::string error;
    EXPECT_FALSE(ReadDropFile(c.path, &info, &error)) << c.path;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// A copy under a name of its own is read by its lines where they show one format; lines that
// fit none, or only a format they merely resemble, are no drop file.
TEST(DropFileReadTest, ACopyUnderAnotherNameIsReadByItsLines) {
  const std::string door32 =
      JoinLines({"0", "0", "38400", "WWIV 5.9", "7", "Cy Copy", "cy", "30", "3600", "1", "2"});
  const std::string dorinfo =
      JoinLines({"Board", "Sys", "Op", "COM0", "0", "0", "Dot", "Real", "", "1", "10", "30"});
  struct Case {
    const char* name;
    std::string bytes;
    DropFormat format;  // kNone: refused
    std::string real_name;
  };
  const Case cases[] = {
      {"a DOOR32.SYS", door32, DropFormat::kDoor32, "Cy Copy"},
      {"a DOOR.SYS", DoorSys(), DropFormat::kDoorSys, "Erin Real"},
      {"a DORINFOx.DEF", dorinfo, DropFormat::kDorinfo, "Dot Real"},
      {"a DOOR32.SYS with a comm type of 3",
       JoinLines({"3", "0", "38400", "X", "7", "Cy", "cy", "30", "60", "1", "2"}),
       DropFormat::kNone, ""},
      {"a DOOR32.SYS cut short", JoinLines({"0", "0", "38400", "X", "7", "Cy"}), DropFormat::kNone,
       ""},
      {"a port on line 1 without its colon, too short for a DOOR.SYS",
       JoinLines({"COM1", "38400", "8"}), DropFormat::kNone, ""},
      {"plain text", "Dear sysop,\nthe door is fine.\n", DropFormat::kNone, ""},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    dir.Write("kept.copy", c.bytes);
    DropInfo info;
    std::string error;
    const bool read = ReadDropFile(dir.File("kept.copy"), &info, &error);
    EXPECT_EQ(read, c.format != DropFormat::kNone) << c.name << ": " << error;
    if (!read) continue;
    EXPECT_EQ(info.format, c.format) << c.name;
    EXPECT_EQ(info.real_name, c.real_name) << c.name;
    ASSERT_FALSE(info.warnings.empty()) << c.name;
    EXPECT_NE(info.warnings.back().find("kept.copy is no drop file's name: read as"),
              std::string::npos)
        << c.name << ": " << info.warnings.back();
  }
}

TEST(DropFileReadTest, WildcatAliasComesFromUserinfoBesideDoorSys) {
  test::TempDir dir;
  dir.Write("DOOR.SYS", DoorSys({{36, ""}}));
  dir.Write("userinfo.dat", JoinLines({"Erin Real", "2400", "8", "Y", "N", "", "", "33", "N", "1",
                                       "0", "NORMAL", "0", "3", "Wildcat Alias"}));
  DropInfo info;
  std::string error;
  ASSERT_TRUE(ReadDropFile(dir.File("DOOR.SYS"), &info, &error)) << error;
  EXPECT_EQ(info.alias, "Wildcat Alias");
  EXPECT_EQ(info.minutes_left, 256);  // the rest comes from DOOR.SYS
}

}  // namespace
}  // namespace fm

#include "game/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text.h"
#include "support/temp_dir.h"
#include "visit/visit_state.h"

namespace fm {
namespace {

TEST(SettingsTest, ReadsSevenLinesWholeWithEitherLineEnd) {
  test::TempDir dir;
  dir.Write("crlf", " /data/fm/ \r\nx\r\nC:\\BBS\\A,B.ANS\r\n\r\n3\r\n10\r\nlast\r\n");
  dir.Write("lf", " /data/fm/ \nx\nC:\\BBS\\A,B.ANS\n\n3\n10\nlast");
  for (const char* name : {"crlf", "lf"}) {
    Settings s = ReadSettings(dir.File(name));
    EXPECT_EQ(s.DataPath, " /data/fm/ ") << name;
    EXPECT_EQ(s.AnsiBulletinTarget, "C:\\BBS\\A,B.ANS") << name;
    EXPECT_EQ(s.AsciiBulletinTarget, "") << name;
    EXPECT_EQ(s.PlaysPerDay, "3") << name;
    EXPECT_EQ(s.QuestionsPerPlay, "10") << name;
    EXPECT_EQ(s.Unused7, "last") << name;
  }
}

TEST(SettingsTest, MissingOrShortFileIsAFailureWithItsCode) {
  test::TempDir dir;
  dir.Write("six", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n");
  struct Case {
    std::string path;
    int code;
  } cases[] = {{dir.File("none"), kErrFileNotFound}, {dir.File("six"), kErrInputPastEnd}};
  for (const Case& c : cases) {
    try {
      ReadSettings(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const GameError& e) {
      EXPECT_EQ(e.code, c.code) << c.path;
    }
  }
}

// fieldmark-sysop writes the file with FormatSettings; the door must read back every line.
TEST(SettingsTest, WhatIsFormattedReadsBackLineForLine) {
  const Settings s{"/srv/fm/", "", "/bbs/HIGH15.ANS", "", "3", "10", "x\ry"};
  const std::string bytes = FormatSettings(s);
  EXPECT_EQ(bytes, "/srv/fm/\r\n\r\n/bbs/HIGH15.ANS\r\n\r\n3\r\n10\r\nx\ry\r\n");
  EXPECT_EQ(ParseSettings(bytes, "SETUP.DAT"), s);
}

// The sysop tool reads a short file too, keeping what it holds and its defaults for the rest.
TEST(SettingsTest, AShortFileFillsTheSettingsItReaches) {
  const std::vector<std::string> lines = SetupLines("/d/\r\nx\n\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"/d/", "x", ""}));
  Settings s;
  s.PlaysPerDay = "3";
  TakeSetupLines(lines, &s);
  EXPECT_EQ(s.DataPath, "/d/");
  EXPECT_EQ(s.Unused2, "x");
  EXPECT_EQ(s.AnsiBulletinTarget, "");
  EXPECT_EQ(s.PlaysPerDay, "3");
  EXPECT_EQ(SetupLines("1\n2\n3\n4\n5\n6\n7\n8\n9\n").size(), kSetupLineCount);
}

// Both numbers of SETUP.DAT are read alike: the leading number rounded, a half to even.
TEST(SettingsTest, NumbersReadTheLeadingNumberRoundedHalfToEven) {
  struct Case {
    const char* text;
    int16_t number;
  } cases[] = {{"15", 15},  {" 15", 15}, {"15 word", 15}, {"12.5", 12},     {"13.5", 14},
               {"word", 0}, {"", 0},     {"-3", -3},      {"99999", 32767}, {"3", 3},
               {"3.0", 3},  {"03", 3},   {" 3 ", 3},      {"abc", 0},       {"0", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(MaxQuestionsOf(c.text), c.number) << c.text;
    EXPECT_EQ(PlaysPerDayOf(c.text), c.number) << c.text;
  }
}

TEST(SettingsTest, DataFileNamesAddNoSeparator) {
  struct Case {
    const char* path;
    const char* players;
  } cases[] = {{"C:\\DOORS\\FM\\", "C:\\DOORS\\FM\\PLAYERS.DAT"},
               {"C:\\DOORS\\FM", "C:\\DOORS\\FMPLAYERS.DAT"},
               {"", "PLAYERS.DAT"},
               {"  /srv/fm/  ", "/srv/fm/PLAYERS.DAT"}};
  Door door;
  for (const Case& c : cases) {
    Visit v(door);
    v.settings.DataPath = c.path;
    BuildFileNames(v);
    EXPECT_EQ(v.PlayerFile, c.players) << c.path;
    EXPECT_EQ(v.QuestionFile, Trim(c.path) + "FMQUEST1.DAT");
    EXPECT_EQ(v.OwnerFile, Trim(c.path) + "OWNRLIST.DAT");
  }
}

}  // namespace
}  // namespace fm

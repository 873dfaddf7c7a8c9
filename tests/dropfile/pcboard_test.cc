// PCBOARD.SYS (binary) and the alias from USERS.SYS: reading both styles of flag bytes, and
// the write-back that patches bytes 11 and 128 only, in the style the file uses.
#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>

#include "dropfile/dropfile.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

struct PcboardFile {
  char graphics = 'Y';
  const char* port_rate = "38400";
  const char* connect = "9600 ";
  const char* name = "Pat Real";
  int minutes = 45;
  unsigned char node = 2;
  char com_port = '1';
  char use_ansi = '1';
  size_t size = 144;
  int last_two = 0;  // the node when byte 111 is 255

  std::string Bytes() const {
    std::string b(size, ' ');
    b.replace(0, 11, "-1 0-1 0  0");
    b[11] = graphics;
    b[12] = 'A';
    b.replace(13, 5, port_rate, 5);
    b.replace(18, 5, connect, 5);
    std::string padded = std::string(name) + std::string(25, ' ');
    b.replace(84, 25, padded.substr(0, 25));
    b[109] = static_cast<char>(minutes & 0xFF);
    b[110] = static_cast<char>((minutes >> 8) & 0xFF);
    b[111] = static_cast<char>(node);
    b[125] = com_port;
    if (size > 128) b[128] = use_ansi;
    b[size - 2] = static_cast<char>(last_two & 0xFF);
    b[size - 1] = static_cast<char>((last_two >> 8) & 0xFF);
    return b;
  }
};

PcboardFile With(void (*change)(PcboardFile&)) {
  PcboardFile f;
  change(f);
  return f;
}

struct PcboardCase {
  const char* name;
  PcboardFile file;
  bool colour;
  int minutes;
  int node;
  int com_port;
  int connect_baud;
  int locked_baud;
  bool local;
};

const PcboardCase kCases[] = {
    {"ascii flags", PcboardFile{}, true, 45, 2, 1, 9600, 38400, false},
    {"local, binary flags, no node", With([](PcboardFile& f) {
       f.graphics = 'N';
       f.connect = "Local";
       f.com_port = '0';
       f.node = ' ';
       f.use_ansi = '\0';
     }),
     false, 45, 0, 0, 0, 38400, true},
    {"binary port, 7-bit caller", With([](PcboardFile& f) {
       f.graphics = '7';
       f.com_port = '\x02';
       f.node = 0;
     }),
     false, 45, 0, 2, 9600, 38400, false},
    {"node past 254, rate cut to five digits", With([](PcboardFile& f) {
       f.node = 255;
       f.last_two = 300;
       f.port_rate = "11520";
       f.connect = "1152\0";
     }),
     true, 45, 300, 1, 115200, 115200, false},
    // Found by fuzzing: the node was read from bytes 128-129, so writing the ANSI flag back
    // changed it.
    {"node byte 255 in a file that ends after the ANSI flag", With([](PcboardFile& f) {
       f.size = 130;
       f.node = 255;
       f.last_two = 300;
     }),
     true, 45, 255, 1, 9600, 38400, false},
    {"the 14.0 layout of 128 bytes", With([](PcboardFile& f) {
       f.size = 128;
       f.minutes = -3;  // damaged: no time stated
     }),
     true, -1, 2, 1, 9600, 38400, false},
};

TEST(PcboardSysTest, ReadsEachStyle) {
  for (const PcboardCase& c : kCases) {
    SCOPED_TRACE(c.name);
    DropInfo info;
    std::string error;
    ASSERT_TRUE(ParseDropFile(DropFormat::kPcboard, c.file.Bytes(), &info, &error)) << error;
    EXPECT_EQ(info.real_name, "Pat Real");
    EXPECT_EQ(info.colour, c.colour);
    EXPECT_EQ(info.graphics, std::string(1, c.file.graphics));
    EXPECT_EQ(info.minutes_left, c.minutes);
    EXPECT_EQ(info.node, c.node);
    EXPECT_EQ(info.com_port, c.com_port);
    EXPECT_EQ(info.connect_baud, c.connect_baud);
    EXPECT_EQ(info.locked_baud, c.locked_baud);
    EXPECT_EQ(info.local, c.local);
    EXPECT_EQ(info.comm_type, c.local ? 0 : 1);
  }
}

TEST(PcboardSysTest, RefusesShortAndOlderFiles) {
  PcboardFile older;
  std::string bytes = older.Bytes();
  bytes[11] = 'o';  // PCBoard 12 puts "Local" here
  const std::string cases[] = {bytes, PcboardFile{}.Bytes().substr(0, 100)};
  for (const std::string& b : cases) {
    DropInfo info;
    std::string error;
    EXPECT_FALSE(ParseDropFile(DropFormat::kPcboard, b, &info, &error));
    EXPECT_FALSE(error.empty());
  }
}

// Offsets where two byte strings differ.
std::vector<size_t> Differences(const std::string& a, const std::string& b) {
  std::vector<size_t> at;
  EXPECT_EQ(a.size(), b.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) at.push_back(i);
  return at;
}

TEST(PcboardSysTest, WriteBackPatchesTheFlagsInTheFilesOwnStyle) {
  struct Case {
    char use_ansi_before;
    char use_ansi_on;
  };
  const Case cases[] = {{'0', '1'}, {'\0', '\x01'}, {'N', 'Y'}};
  for (const Case& c : cases) {
    PcboardFile file;
    file.graphics = 'N';
    file.use_ansi = c.use_ansi_before;
    std::string off = file.Bytes();
    std::string on;
    ASSERT_TRUE(PatchDropGraphics(DropFormat::kPcboard, off, true, &on));
    EXPECT_EQ(Differences(off, on), (std::vector<size_t>{11, 128}));
    EXPECT_EQ(on[11], 'Y');
    EXPECT_EQ(on[128], c.use_ansi_on);
    // Off again: only byte 11; the caller's terminal still does ANSI.
    std::string off_again;
    ASSERT_TRUE(PatchDropGraphics(DropFormat::kPcboard, on, false, &off_again));
    EXPECT_EQ(Differences(on, off_again), std::vector<size_t>{11});
    EXPECT_EQ(off_again[11], 'N');
  }
  PcboardFile old_layout;
  old_layout.size = 128;
  std::string patched;
  ASSERT_TRUE(PatchDropGraphics(DropFormat::kPcboard, old_layout.Bytes(), false, &patched));
  EXPECT_EQ(Differences(old_layout.Bytes(), patched), std::vector<size_t>{11});
}

// A USERS.SYS of PCBoard 15: the 40-byte header, then the user record with its alias.
std::string UsersSys(const char* alias, bool alias_support) {
  const size_t record = 822;
  std::string b(40 + record + 4 * 1 + 8 * 5, '\0');
  b[0] = static_cast<char>(1500 & 0xFF);
  b[1] = static_cast<char>(1500 >> 8);
  b[6] = static_cast<char>(record & 0xFF);
  b[7] = static_cast<char>(record >> 8);
  b.replace(40, 8, "PAT REAL");
  b[40 + 218] = alias_support ? 1 : 0;
  b.replace(40 + 219, std::string_view(alias).size(), alias);
  return b;
}

void SetAge(const std::string& path, std::time_t seconds_ago) {
  std::time_t when = std::time(nullptr) - seconds_ago;
  utimbuf times{when, when};
  utime(path.c_str(), &times);
}

TEST(PcboardSysTest, AliasComesFromUsersSysOfTheSameCall) {
  struct Case {
    const char* name;
    std::string users_sys;
    std::time_t age;
    const char* alias;
  };
  const Case cases[] = {
      {"with alias", UsersSys("Patty", true), 0, "Patty"},
      {"alias not supported", UsersSys("Patty", false), 0, ""},
      {"left from an earlier call", UsersSys("Patty", true), 3600, ""},
      {"14.5 record without alias", UsersSys("", true).substr(0, 40 + 218), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    dir.Write("PCBOARD.SYS", PcboardFile{}.Bytes());
    dir.Write("users.sys", c.users_sys);
    SetAge(dir.File("users.sys"), c.age);
    DropInfo info;
    std::string error;
    ASSERT_TRUE(ReadDropFile(dir.File("PCBOARD.SYS"), &info, &error)) << error;
    EXPECT_EQ(info.alias, c.alias);
    EXPECT_EQ(info.real_name, "Pat Real");
  }
}

}  // namespace
}  // namespace fm

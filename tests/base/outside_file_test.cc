#include "base/outside_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

// Runs read and returns the refusal's text, "" when it read; fails when it took a second.
std::string RefusalOf(const std::function<void()>& read) {
  auto start = std::chrono::steady_clock::now();
  std::string refusal;
  try {
    read();
  } catch (const GameError& e) {
    EXPECT_EQ(e.code, kErrPathFileAccess);
    EXPECT_EQ(e.place, 9);
    refusal = e.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  return refusal;
}

void FileOfSize(const std::string& path, size_t size) {
  std::ofstream(path).put('x');
  fs::resize_file(path, size);
}

// What a drop file, SETUP.DAT or the configuration may turn out to be when it is planted.
TEST(ReadSmallFileTest, OnlyASmallRegularFileIsRead) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* refusal;  // "" when the file is read
    size_t size;          // what is read
  };
  const Case cases[] = {
      {"a small file", [](const std::string& p) { FileOfSize(p, 300); }, "", 300},
      {"a file of 64 KiB", [](const std::string& p) { FileOfSize(p, kMaxSmallFileBytes); }, "",
       kMaxSmallFileBytes},
      {"a file a byte larger", [](const std::string& p) { FileOfSize(p, kMaxSmallFileBytes + 1); },
       "65537 bytes or more, larger than 65536", 0},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "a FIFO, not a regular file", 0},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "a character device, not a regular file", 0},
      {"a link to a terminal", [](const std::string& p) { fs::create_symlink("/dev/tty", p); },
       "a character device, not a regular file", 0},
      {"a directory", [](const std::string& p) { fs::create_directory(p); },
       "a directory, not a regular file", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string path = dir.File("DOOR32.SYS");
    c.make(path);
    std::string bytes = "untouched";
    bool found = false;
    std::string refusal = RefusalOf([&] { found = ReadSmallFile(path, &bytes, 9); });
    if (*c.refusal == '\0') {
      EXPECT_EQ(refusal, "");
      EXPECT_TRUE(found);
      EXPECT_EQ(bytes.size(), c.size);
    } else {
      EXPECT_EQ(refusal, path + ": refused: " + c.refusal);
    }
  }
}

TEST(ReadSmallFileTest, AMissingFileIsNoRefusal) {
  test::TempDir dir;
  std::string bytes;
  EXPECT_FALSE(ReadSmallFile(dir.File("SETUP.DAT"), &bytes, 9));
  EXPECT_FALSE(ReadFileHead(dir.File("RESET.DAT"), &bytes, 9, 10));
  EXPECT_FALSE(dir.Exists("SETUP.DAT"));
}

TEST(ReadFileHeadTest, ALongFileGivesItsHeadAndAFifoIsRefused) {
  test::TempDir dir;
  dir.Write("RESET.DAT", "N\r\n" + std::string(1 << 20, 'x'));
  std::string bytes;
  ASSERT_TRUE(ReadFileHead(dir.File("RESET.DAT"), &bytes, 9, 16));
  EXPECT_EQ(bytes, "N\r\n" + std::string(13, 'x'));
  ASSERT_EQ(mkfifo(dir.File("FIFO").c_str(), 0644), 0);
  EXPECT_EQ(RefusalOf([&] { ReadFileHead(dir.File("FIFO"), &bytes, 9, 16); }),
            dir.File("FIFO") + ": refused: a FIFO, not a regular file");
}

// A regular file whose size says less than it holds (here /proc's, which say 0) is still read
// whole, or to its bound: the size seen first only decides where the buffer starts.
TEST(ReadSmallFileTest, AFileLargerThanItsSizeSaysIsReadToTheEnd) {
  const std::string path = "/proc/self/cmdline";
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  ASSERT_EQ(st.st_size, 0);
  std::ifstream in(path, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 4u);
  std::string bytes;
  ASSERT_TRUE(ReadSmallFile(path, &bytes, 9));
  EXPECT_EQ(bytes, whole);
  ASSERT_TRUE(ReadFileHead(path, &bytes, 9, 4));
  EXPECT_EQ(bytes, whole.substr(0, 4));
  EXPECT_EQ(RefusalOf([&] { ReadSmallFile(path, &bytes, 9, 4); }),
            path + ": refused: 5 bytes or more, larger than 4");
}

// The sysop's file is written where it is: its inode, mode and other names stay, a link is
// followed, and a shorter text leaves nothing of the longer one behind.
TEST(WriteFileInPlaceTest, AnExistingFileKeepsItsInodeModeAndLinks) {
  test::TempDir dir;
  dir.Write("real", "a much longer earlier text");
  chmod(dir.File("real").c_str(), 0640);
  fs::create_hard_link(dir.File("real"), dir.File("second"));
  fs::create_symlink("real", dir.File("link"));
  struct stat before {};
  ASSERT_EQ(stat(dir.File("real").c_str(), &before), 0);
  WriteFileInPlace(dir.File("link"), "new", 9);
  struct stat after {};
  ASSERT_EQ(stat(dir.File("real").c_str(), &after), 0);
  EXPECT_EQ(dir.Read("real"), "new");
  EXPECT_EQ(dir.Read("second"), "new");
  EXPECT_TRUE(fs::is_symlink(dir.File("link")));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_nlink, 2u);
}

TEST(WriteFileInPlaceTest, AMissingFileIsMadeButNeverThroughADanglingLink) {
  test::TempDir dir;
  WriteFileInPlace(dir.File("RESET.DAT"), "K\r\n", 9);
  EXPECT_EQ(dir.Read("RESET.DAT"), "K\r\n");
  fs::create_symlink(dir.File("elsewhere"), dir.File("dangling"));
  EXPECT_EQ(RefusalOf([&] { WriteFileInPlace(dir.File("dangling"), "K\r\n", 9); }),
            dir.File("dangling") + ": refused: a link to a file that does not exist");
  EXPECT_FALSE(dir.Exists("elsewhere"));
}

TEST(WriteFileInPlaceTest, OnlyARegularFileIsWritten) {
  test::TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
  // No reader: the open fails at once rather than waiting for one.
  auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(WriteFileInPlace(dir.File("fifo"), "x", 9), GameError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  fs::create_directory(dir.File("folder"));
  EXPECT_THROW(WriteFileInPlace(dir.File("folder"), "x", 9), GameError);
  fs::create_symlink("/dev/null", dir.File("null"));
  EXPECT_EQ(RefusalOf([&] { WriteFileInPlace(dir.File("null"), "x", 9); }),
            dir.File("null") + ": refused: a character device, not a regular file");
}

}  // namespace
}  // namespace fm

#include "base/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

// A name with a NUL byte in it is refused as a bad file name by every way into a file, and
// the file the system would have cut it to is not touched.
TEST(RecordFileTest, ANameHoldingANulIsABadFileName) {
  test::TempDir dir;
  const std::string cut = dir.File("DATA");
  const std::string name = cut + std::string(1, '\0') + "PLAYERS.DAT";
  std::string bytes;
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"RecordFile", [&] { RecordFile f(name, 114, 7); }},
      {"WriteFileAtomically", [&] { WriteFileAtomically(name, "x", 7); }},
      {"ReadWholeFile", [&] { ReadWholeFile(name, &bytes, 7); }},
  };
  for (const auto& [way, open] : ways) {
    try {
      open();
      ADD_FAILURE() << way << " took the name";
    } catch (const GameError& e) {
      EXPECT_EQ(e.code, kErrBadFileName) << way;
      EXPECT_EQ(e.place, 7) << way;
    }
    EXPECT_FALSE(dir.Exists("DATA")) << way;
  }
}

// A data path naming a folder that does not exist: every way that creates a file says the
// path is not found; reading a file that is not there is no failure.
TEST(RecordFileTest, AMissingFolderIsPathNotFound) {
  test::TempDir dir;
  const std::string name = dir.File("NOWHERE/PLAYERS.DAT");
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"RecordFile", [&] { RecordFile f(name, 114, 7); }},
      {"WriteFileAtomically", [&] { WriteFileAtomically(name, "x", 7); }},
  };
  for (const auto& [way, open] : ways) {
    try {
      open();
      ADD_FAILURE() << way << " opened " << name;
    } catch (const GameError& e) {
      EXPECT_EQ(e.code, kErrPathNotFound) << way;
      EXPECT_EQ(e.place, 7) << way;
    }
  }
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(name, &bytes, 7));
}

// The name earlier versions gave their temporary file (the process number) is where an
// attacker plants a link: the writer must neither follow it nor move it into place.
TEST(WriteFileAtomicallyTest, APlantedLinkIsNeitherFollowedNorPutInPlace) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const std::string path = dir.File("HIGH15.ANS");
  dir.Write("victim", "the sysop's file");
  fs::create_symlink(dir.File("victim"), path + ".tmp" + std::to_string(getpid()));
  WriteFileAtomically(path, "bulletin", 7);
  EXPECT_EQ(dir.Read("victim"), "the sysop's file");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(dir.Read("HIGH15.ANS"), "bulletin");
  WriteFileAtomically(path, "bulletin 2", 7);  // the link is nobody's temporary file: it stays
  EXPECT_EQ(dir.Read("victim"), "the sysop's file");
  EXPECT_EQ(dir.Read("HIGH15.ANS"), "bulletin 2");
}

// What a killed door left of a file's temporary files goes at that file's next write, once
// it is old enough not to be another node's write in progress.
TEST(WriteFileAtomicallyTest, StaleTemporaryFilesOfTheFileAreRemoved) {
  namespace fs = std::filesystem;
  struct Leftover {
    const char* name;
    int age_seconds;
    bool link;
    bool removed;
  };
  const int stale = kStaleTempSeconds + 60;
  const Leftover leftovers[] = {
      {"HIGH15.ANS.tmp4242", stale, false, true},      // an earlier version's, by process
      {"HIGH15.ANS.tmpq3ZbX0aL", stale, false, true},  // this version's
      {"HIGH15.ANS.tmpW7kdP2sQ", stale, true, true},   // a planted link goes, not its target
      {"HIGH15.ANS.tmpFr35hNow", 5, false, false},     // another node may be writing it
      {"HIGH15.ANS.tmp", stale, false, false},         // not the pattern
      {"HIGH15.ANS.tmpTOOLONGNAME", stale, false, false},
      {"HIGH15.ANS.tmp-1234", stale, false, false},
      {"HIGH15.ANS.bak", stale, false, false},
      {"HIGH15.ASC.tmp4242", stale, false, false},  // another file's: its own writer's job
      {"xHIGH15.ANS.tmp4242", stale, false, false},
  };
  test::TempDir dir;
  dir.Write("victim", "kept");
  for (const Leftover& l : leftovers) {
    const std::string file = dir.File(l.name);
    if (l.link)
      fs::create_symlink(dir.File("victim"), file);
    else
      dir.Write(l.name, "half a bulletin");
    struct timespec times[2] = {{time(nullptr) - l.age_seconds, 0},
                                {time(nullptr) - l.age_seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << l.name;
  }
  WriteFileAtomically(dir.File("HIGH15.ANS"), "bulletin", 7);
  for (const Leftover& l : leftovers)
    EXPECT_EQ(fs::exists(fs::symlink_status(dir.File(l.name))), !l.removed) << l.name;
  EXPECT_EQ(dir.Read("victim"), "kept");
  EXPECT_EQ(dir.Read("HIGH15.ANS"), "bulletin");
}

// A dated copy's name never comes again, so what a killed copy leaves must carry the name of
// the file it copies, whose next write removes it once stale. The kill here is a file-size
// limit's SIGXFSZ in the middle of the copy.
TEST(WriteFileAtomicallyTest, WhatAKilledCopyLeavesIsTheCopiedFilesToRemove) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const std::string players = dir.File("PLAYERS.DAT");
  pid_t pid = fork();
  if (pid == 0) {
    struct rlimit limit {
      10, 10
    };
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_DFL);
    WriteCopyAtomically(players + ".20261231-120000.bak", players, std::string(100, 'p'), 7);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().string());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left[0].starts_with(players + ".tmp")) << left[0];

  const time_t stale = time(nullptr) - kStaleTempSeconds - 60;
  struct timespec times[2] = {{stale, 0}, {stale, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, left[0].c_str(), times, 0), 0);
  WriteFileAtomically(players, "", 7);
  EXPECT_FALSE(fs::exists(left[0]));
}

// A write that fails leaves nothing behind: here the rename, over a directory.
TEST(WriteFileAtomicallyTest, AFailedWriteLeavesNoTemporaryFile) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.File("HIGH15.ANS/inside"));
  try {
    WriteFileAtomically(dir.File("HIGH15.ANS"), "bulletin", 7);
    ADD_FAILURE() << "wrote over a directory";
  } catch (const GameError& e) {
    EXPECT_EQ(e.place, 7);
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"HIGH15.ANS"});
}

// Under a file-size limit a record is written part way before the write fails: the file is
// cut back to its last whole record and the failure reported as a full disk. Run in a child
// that has the limit and ignores SIGXFSZ, as the door does.
TEST(RecordFileTest, AWriteStoppedByAFileSizeLimitLeavesNoTornRecord) {
  constexpr size_t kLength = 114;
  struct Case {
    const char* how;
    std::function<void(RecordFile&)> write;
  };
  const Case cases[] = {
      {"Append", [](RecordFile& f) { f.Append(std::string(kLength, 'n')); }},
      {"Write past the end",
       [](RecordFile& f) { f.Write(f.Count() + 1, std::string(kLength, 'n')); }},
      {"Append under LockAll",
       [](RecordFile& f) {
         f.LockAll();
         f.Append(std::string(kLength, 'n'));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    test::TempDir dir;
    const std::string before = std::string(3 * kLength, 'o');
    dir.Write("PLAYERS.DAT", before);
    const std::string path = dir.File("PLAYERS.DAT");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{3 * kLength + 50, 3 * kLength + 50};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
      try {
        RecordFile f(path, kLength, 7);
        c.write(f);
      } catch (const GameError& e) {
        _exit(e.code);
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kErrDiskFull);
    EXPECT_EQ(dir.Read("PLAYERS.DAT"), before);
  }
}

}  // namespace
}  // namespace fm

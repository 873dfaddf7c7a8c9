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
#include "base/whole_file.h"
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

// A data folder on a filesystem that refuses byte-range locks: every way the door locks ends
// in the error trap with 70 "Permission denied" and a detail that names the filesystem's
// refusal, never with another code or a wrong reason.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "base/errors.h"
#include "base/file_lock.h"
#include "base/name_lock.h"
#include "base/record_file.h"
#include "support/refused_locks.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

constexpr size_t kLength = 10;
constexpr int kPlace = 9;

// Runs lock in a child whose lock calls all fail with ENOLCK: 0 when it threw GameError with
// code 70, place kPlace and the refusal in its detail; 1 when it did not throw, 2 for a
// wrong detail, 100 + code for a wrong code, 3 when the refusal could not be set up.
int InChildRefusingLocks(const std::function<void()>& lock) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!test::RefuseLocks()) _exit(3);
    try {
      lock();
    } catch (const GameError& e) {
      if (e.code != kErrPermissionDenied || e.place != kPlace) _exit(100 + e.code % 100);
      _exit(std::string(e.what()).find("refuses byte-range locks") == std::string::npos ? 2 : 0);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(LockRefusalTest, EveryLockOnAShareWithoutLocksIsPermissionDeniedSayingWhy) {
  test::TempDir dir;
  const std::string path = dir.File("PLAYERS.DAT");
  dir.Write("PLAYERS.DAT", std::string(2 * kLength, 'a'));
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"a record read",
       [&] {
         RecordFile f(path, kLength, kPlace);
         f.Read(1);
       }},
      {"a record written",
       [&] {
         RecordFile f(path, kLength, kPlace);
         f.Write(1, std::string(kLength, 'b'));
       }},
      {"the guard", [&] { FileGuard guard(path, kPlace); }},
      {"a caller's name", [&] { NameLock().Take(dir.File("PLAYING.LCK"), "JOE", kPlace); }},
  };
  for (const auto& [way, take] : ways) {
    const std::function<void()>& lock = take;  // clang 14 cannot capture a structured binding
    EXPECT_EQ(InChildRefusingLocks(lock), 0)
        << way << ": 1 is no error, 2 a wrong reason, 3 no refusal set up, 1xx is code xx";
  }
  EXPECT_EQ(dir.Read("PLAYERS.DAT"), std::string(2 * kLength, 'a'));
}

}  // namespace
}  // namespace fm

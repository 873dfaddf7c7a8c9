// Another local user's lock on a file the door must lock: a read lock, which anyone who may
// read the file can take, on the table of callers in the door (PLAYING.LCK, locked before the
// title) and on all of PLAYERS.DAT (locked for the save after a play). The real door waits
// for it a bounded time only, and watches its line and its signals meanwhile: a hang-up or a
// SIGTERM during the wait ends it at once as a lost carrier, and a lock that stays is an error
// that names the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "base/file_lock.h"
#include "door/door.h"
#include "game/records.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

// A read lock on all of a file, held by this test process (another process to the door)
// from construction to destruction.
class ReadLockHeld {
 public:
  explicit ReadLockHeld(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    held_ = fd_ >= 0 && fcntl(fd_, F_OFD_SETLK, &fl) == 0;
  }
  ~ReadLockHeld() {
    if (fd_ >= 0) close(fd_);
  }
  ReadLockHeld(const ReadLockHeld&) = delete;
  ReadLockHeld& operator=(const ReadLockHeld&) = delete;
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

// The door is waiting for the lock on file once it shows nothing new for a while at the
// point where it locks it.
struct Waiter {
  const char* file;
  // Brings the caller to the wait; false (with v.failure) when the door got elsewhere.
  std::function<bool(test::CallerVisit&)> reach;
};

const Waiter kWaiters[] = {
    {"PLAYING.LCK",
     [](test::CallerVisit& v) {
       if (!v.s->WaitForBytes("\x1b[6n", test::kVisitWaitMs)) return v.Fail("no ANSI probe");
       v.s->Send("\x1b[24;80R");
       // The title comes only once the caller's name is held.
       return !v.s->WaitForText("Press (ENTER)", 500) || v.Fail("the title came");
     }},
    {"PLAYERS.DAT",
     [](test::CallerVisit& v) {
       bool correct = false;
       if (!(v.Start() && v.MenuKey("p") && v.Answer(1, true, &correct))) return false;
       // The save after the play waits; the menu would come after it.
       return !v.s->WaitForText("M a i n  M e n u", 500) || v.Fail("the save was not held");
     }},
};

void LayOut(test::Board& board) {
  board.WriteSetup(board.dir.path() + "/", "3", "1");
  board.dir.Write("PLAYERS.DAT", FormatPlayerRecord(test::Consistent("Lou Locked", 3, 1, "Lox")));
  board.dir.Write("PLAYING.LCK", "");
}

struct Ending {
  const char* name;
  std::function<void(test::CallerVisit&)> end;
};

const Ending kEndings[] = {
    {"a hang-up", [](test::CallerVisit& v) { v.s->Hangup(); }},
    {"SIGTERM", [](test::CallerVisit& v) { kill(v.s->pid(), SIGTERM); }},
};

TEST(LockWaitTest, AHangUpOrSigtermDuringTheWaitEndsTheDoorAtOnce) {
  for (const Waiter& w : kWaiters) {
    for (const Ending& e : kEndings) {
      SCOPED_TRACE(std::string(w.file) + ", " + e.name);
      test::Board board;
      LayOut(board);
      ReadLockHeld lock(board.dir.File(w.file));
      ASSERT_TRUE(lock.held());
      test::CallerVisit v(board, 1, "Lou Locked");
      ASSERT_TRUE(w.reach(v)) << v.failure;
      e.end(v);
      EXPECT_EQ(v.s->WaitExit(5000), kExitCarrierLost) << "-1: still waiting for the lock";
      EXPECT_LT(v.s->exit_wait_ms(), 2000);
      const std::string log = board.dir.Read("fieldmark.log");
      EXPECT_NE(log.find("carrier lost"), std::string::npos) << log;
      EXPECT_EQ(log.find("DoorFrame: ERROR"), std::string::npos) << log;
    }
  }
}

// Waited out once at its real length: the bound is the shipped door's, not a test's.
TEST(LockWaitTest, ALockThatStaysIsAnErrorNamingTheFile) {
  test::Board board;
  LayOut(board);
  ReadLockHeld lock(board.dir.File("PLAYING.LCK"));
  ASSERT_TRUE(lock.held());
  test::CallerVisit v(board, 1, "Lou Locked");
  ASSERT_TRUE(kWaiters[0].reach(v)) << v.failure;
  EXPECT_EQ(v.s->WaitExit(static_cast<int>(kLockWaitMs) + 5000), kExitError);
  EXPECT_GT(v.s->exit_wait_ms(), kLockWaitMs / 2) << "ended long before the bound";
  const std::string log = board.dir.Read("fieldmark.log");
  EXPECT_NE(log.find("PLAYING.LCK: stayed locked by another process for 10 s"), std::string::npos)
      << log;
  EXPECT_NE(log.find("DoorFrame: ERROR # 70 Permission denied"), std::string::npos) << log;
}

}  // namespace
}  // namespace fm

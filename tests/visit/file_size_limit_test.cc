// The real door under a file-size limit (ulimit -f, a quota set as one) that PLAYERS.DAT
// reaches in the middle of a new player's record: the kernel writes part of the record and
// refuses the rest. The door must not be killed by SIGXFSZ with a torn record left behind:
// the write fails into the error trap, the file is cut back to its whole records, and the
// log says why the door stopped.
#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "door/door.h"
#include "game/records.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

TEST(FileSizeLimitTest, ANewPlayersRecordCutByTheLimitLeavesTheFileWhole) {
  test::Board board;
  board.WriteSetup(board.dir.path() + "/", "3", "1");
  std::string players;
  for (int i = 1; i <= 20; ++i)
    players +=
        FormatPlayerRecord(test::Consistent("Player " + std::to_string(i), 3 * i, 1, "Stay"));
  board.dir.Write("PLAYERS.DAT", players);
  // Room for 50 bytes of a 21st record; every other file the visit writes is smaller.
  const int64_t limit = static_cast<int64_t>(players.size()) + 50;

  test::CallerVisit v(board, 1, "Fay Limit", {.file_size_limit = limit});
  bool correct = false;
  ASSERT_TRUE(v.Start() && v.GiveTeam("Limits") && v.MenuKey("p") && v.Answer(1, true, &correct))
      << v.failure;
  ASSERT_TRUE(correct);
  EXPECT_EQ(v.s->WaitExit(test::kVisitWaitMs), kExitError)
      << "128 and more: ended by a signal (153: SIGXFSZ); -1: still running";
  EXPECT_EQ(board.dir.Read("PLAYERS.DAT"), players);
  const std::string log = board.dir.Read("fieldmark.log");
  EXPECT_NE(log.find("PLAYERS.DAT: " + ErrorText(kErrDiskFull)), std::string::npos) << log;
  EXPECT_NE(log.find("DoorFrame: ERROR # 61"), std::string::npos) << log;
}

}  // namespace
}  // namespace fm

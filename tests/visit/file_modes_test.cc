// The modes of the files a visit of the real door creates in the data folder: the BBS's user
// and group may use them, nobody else may even open them (a read lock needs no more than a
// read-only descriptor). A file that is there keeps its own mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "door/door.h"
#include "support/door_visit.h"

namespace fm {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(FileModesTest, FilesAVisitCreatesGiveOthersNoRight) {
  const mode_t before = umask(002);  // a BBS's usual: the group may write, others may read
  test::Board board;
  board.WriteSetup(board.dir.path() + "/", "3", "1");
  board.dir.Write("HIGH15.ASC", "an old bulletin\r\n");
  chmod(board.dir.File("HIGH15.ASC").c_str(), 0644);  // the sysop's choice

  test::CallerVisit v(board, 1, "Moe Modes");
  bool correct = false;
  const bool played = v.Start() && v.GiveTeam("Modes") && v.MenuKey("p") &&
                      v.Answer(1, true, &correct) && v.Expect("M a i n  M e n u") &&
                      v.QuitFromMenu();
  umask(before);
  ASSERT_TRUE(played) << v.failure;

  for (const char* created : {"PLAYERS.DAT", "PLAYING.LCK", "HIGH15.ANS"}) {
    SCOPED_TRACE(created);
    ASSERT_TRUE(board.dir.Exists(created));
    EXPECT_EQ(ModeOf(board.dir.File(created)), 0660u);
  }
  EXPECT_EQ(ModeOf(board.dir.File("HIGH15.ASC")), 0644u) << "an existing file keeps its mode";
  EXPECT_NE(board.dir.Read("HIGH15.ASC"), "an old bulletin\r\n");
}

}  // namespace
}  // namespace fm

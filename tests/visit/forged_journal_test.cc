// A journal of an Owner change planted in the data folder by someone who may write it, with a
// checksum that is right: the real door, which replays a waiting journal before it loads its
// caller, must remove it unapplied, say so in the log, and leave every record as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/record_journal.h"
#include "door/door.h"
#include "game/records.h"
#include "game/settings.h"
#include "store/owner_journal.h"
#include "support/door_visit.h"

namespace fm {
namespace {

using test::Board;
using test::CallerVisit;

PlayerRecord Player(const std::string& name, const std::string& flag, const std::string& title,
                    const std::string& score) {
  return {name, "60000", score, title, flag, "12-30-2026", "90", "40", "1", "36", "4", "Bears"};
}

OwnerRecord Tenure(const std::string& name, const std::string& days) {
  return {name, "60000", "52000", "90", days, "12-01-2026", "Bears"};
}

// The journal a commit of writes leaves when it is stopped right after writing it: what a
// forger who computes the checksum writes.
void PlantJournal(const Board& board, const std::vector<RecordWrite>& writes) {
  const std::vector<JournalFile> files = {{board.dir.File("PLAYERS.DAT"), kPlayerRecordLength},
                                          {board.dir.File("OWNRLIST.DAT"), kOwnerRecordLength}};
  SetJournalBoundaryHook([](int boundary) {
    if (boundary == 1) throw boundary;
  });
  EXPECT_ANY_THROW(
      CommitRecordWrites(board.dir.File(std::string(kOwnerJournalName)), files, writes, 1));
  SetJournalBoundaryHook(nullptr);
}

TEST(ForgedJournalTest, AJournalWithARightChecksumThatTheDoorCouldNotHaveWrittenIsNotApplied) {
  PlayerRecord rich = Player("Ann Able", "Y", "Owner", "9999999");
  rich.Points = "9999999";
  PlayerRecord escaped = Player("Ann Able", "N", "General Manager", "53000");
  escaped.Name = "Ann Able\x1b[2J\x1b]0;PWN\x07";
  struct Case {
    const char* attack;
    std::vector<RecordWrite> writes;
  };
  const Case cases[] = {
      {"a second Owner of 9,999,999 points", {{kJournalPlayers, 2, FormatPlayerRecord(rich)}}},
      {"a second running tenure",
       {{kJournalOwners, 2, FormatOwnerRecord(Tenure("Ann Able", "C"))}}},
      {"a ghost player",
       {{kJournalPlayers, 4, FormatPlayerRecord(Player("Ghost", "N", "Rookie", "4000"))}}},
      {"escape bytes in a name", {{kJournalPlayers, 2, FormatPlayerRecord(escaped)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    Board board;
    const std::string players =
        FormatPlayerRecord(Player("Olive Owner", "Y", "Owner", "52000")) +
        FormatPlayerRecord(Player("Ann Able", "N", "General Manager", "53000")) +
        FormatPlayerRecord(Player("Bob Baker", "N", "Rookie", "4000"));
    const std::string tenures = FormatOwnerRecord(Tenure("Olive Owner", "C"));
    board.dir.Write("PLAYERS.DAT", players);
    board.dir.Write("OWNRLIST.DAT", tenures);
    PlantJournal(board, c.writes);
    ASSERT_TRUE(board.dir.Exists(std::string(kOwnerJournalName)));

    CallerVisit v(board, 1, "Bob Baker", {.pipes = true});
    ASSERT_TRUE(v.Start() && v.Expect("M a i n  M e n u")) << v.failure;
    v.s->Hangup();  // a hang-up at the menu saves nothing, so only a replay could write
    EXPECT_EQ(v.s->WaitExit(test::kVisitWaitMs), kExitCarrierLost);
    EXPECT_FALSE(board.dir.Exists(std::string(kOwnerJournalName)));
    EXPECT_EQ(board.dir.Read("PLAYERS.DAT"), players);
    EXPECT_EQ(board.dir.Read("OWNRLIST.DAT"), tenures);
    const std::string log = board.dir.Read("fieldmark.log");
    EXPECT_NE(log.find(std::string(kOwnerJournalName) + " was removed unapplied: "),
              std::string::npos)
        << log;
  }
}

}  // namespace
}  // namespace fm

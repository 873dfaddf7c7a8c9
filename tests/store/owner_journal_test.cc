// The rules a journal of an Owner change must meet to be replayed: the door's own changes
// (a hand-over, a fall) meet them; each forged one, whose checksum is right, does not.
#include "store/owner_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

PlayerRecord Player(const std::string& name, const std::string& flag, const std::string& title,
                    const std::string& score) {
  return {name, "60000", score, title, flag, "12-30-2026", "90", "40", "1", "36", "4", "Bears"};
}

OwnerRecord Tenure(const std::string& name, const std::string& days) {
  return {name, "60000", "52000", "90", days, "12-01-2026", "Bears"};
}

RecordWrite Save(int64_t n, const PlayerRecord& r) {
  return {kJournalPlayers, n, FormatPlayerRecord(r)};
}

RecordWrite Write(int64_t n, const OwnerRecord& r) {
  return {kJournalOwners, n, FormatOwnerRecord(r)};
}

const PlayerRecord kOlive = Player("Olive Owner", "Y", "Owner", "52000");
const PlayerRecord kAnn = Player("Ann Able", "N", "General Manager", "53000");
const PlayerRecord kBob = Player("Bob Baker", "N", "Rookie", "4000");

class OwnerJournalTest : public ::testing::Test {
 protected:
  OwnerJournalTest() {
    dir.Write("PLAYERS.DAT",
              FormatPlayerRecord(kOlive) + FormatPlayerRecord(kAnn) + FormatPlayerRecord(kBob));
    dir.Write("OWNRLIST.DAT", FormatOwnerRecord(Tenure("Old Owner", "12")) +
                                  FormatOwnerRecord(Tenure("Olive Owner", "C")));
  }

  std::string Fault(const std::vector<RecordWrite>& writes) {
    return OwnerJournalFault(dir.File("PLAYERS.DAT"), dir.File("OWNRLIST.DAT"), writes);
  }

  test::TempDir dir;
};

// Ann takes the team from Olive: Olive's tenure closed, Ann's opened, Ann saved as Owner,
// Olive demoted.
std::vector<RecordWrite> HandOver() {
  PlayerRecord ann = kAnn, olive = Player("Olive Owner", "N", "Rookie", "4000");
  ann.OwnerFlag = "Y";
  ann.Title = "Owner";
  return {Write(2, Tenure("Olive Owner", "30")), Write(3, Tenure("Ann Able", "C")), Save(2, ann),
          Save(1, olive)};
}

TEST_F(OwnerJournalTest, TheDoorsOwnChangesMeetTheRules) {
  EXPECT_EQ(Fault(HandOver()), "");
  // Olive's fall: her tenure closed, her record demoted.
  EXPECT_EQ(Fault({Write(2, Tenure("Olive Owner", "30")),
                   Save(1, Player("Olive Owner", "N", "Rookie", "4000"))}),
            "");
}

TEST_F(OwnerJournalTest, AForgedChangeIsRefusedWithItsFault) {
  PlayerRecord second_owner = kAnn;
  second_owner.OwnerFlag = "Y";
  second_owner.Points = second_owner.Score = "9999999";
  PlayerRecord escaped = kAnn;
  escaped.Name = "Ann\x1b[2J\x1b]0;PWN\x07";
  PlayerRecord odd_flag = kAnn;
  odd_flag.OwnerFlag = "X";
  PlayerRecord emperor = kAnn;
  emperor.Title = "Emperor";
  PlayerRecord no_day = kAnn;
  no_day.LastPlayed = "13-45-2026";
  PlayerRecord words = kAnn;
  words.Points = "lots";
  PlayerRecord all_percent = kAnn;
  all_percent.Percent = "999";
  std::vector<RecordWrite> bob_tenure = HandOver();
  bob_tenure[1] = Write(3, Tenure("Bob Baker", "C"));
  OwnerRecord no_days = Tenure("Ann Able", "C!");
  struct Case {
    const char* attack;
    std::vector<RecordWrite> writes;
    const char* fault;
  };
  const Case cases[] = {
      {"a second Owner", {Save(2, second_owner)}, "a second player flagged Owner"},
      {"a second running tenure", {Write(3, Tenure("Ann Able", "C"))}, "a second running tenure"},
      {"a ghost player appended",
       {Save(4, Player("Ghost", "N", "Rookie", "4000"))},
       "a player record past the end of the file"},
      {"a player turned into another",
       {Save(3, Player("Ghost", "N", "Rookie", "4000"))},
       "a player record rewritten for another player"},
      {"a tenure turned into another",
       {Write(1, Tenure("Ghost", "12"))},
       "a tenure rewritten for another player"},
      {"a tenure far past the end",
       {Write(5, Tenure("Ann Able", "3"))},
       "a tenure beyond the next"},
      {"escape bytes in a name", {Save(2, escaped)}, "a control byte in a player record"},
      {"an Owner flag X", {Save(2, odd_flag)}, "an Owner flag that is neither Y nor N"},
      {"a title off the ladder", {Save(2, emperor)}, "a title that is none of the ladder's"},
      {"a date that does not exist", {Save(2, no_day)}, "a last-played date that is no date"},
      {"words for points", {Save(2, words)}, "a player's figure that is no number"},
      {"a percent over 100", {Save(2, all_percent)}, "a player's percent that is no percent"},
      {"days neither C nor a number",
       {Write(3, no_days)},
       "a tenure's days that are neither C nor a number"},
      {"the new tenure another player's", bob_tenure,
       "an Owner whose running tenure is another player's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    EXPECT_EQ(Fault(c.writes).substr(0, std::string(c.fault).size()), c.fault);
  }
}

}  // namespace
}  // namespace fm

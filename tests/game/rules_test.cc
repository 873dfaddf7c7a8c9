// The game's rules called as plain functions: no door, no file, no clock.
#include <gtest/gtest.h>

#include <string>

#include "game/allowance.h"
#include "game/scoring.h"
#include "game/takeover.h"
#include "game/title_ladder.h"

namespace fm {
namespace {

TEST(Rules, JudgeAndCountAnswer) {
  struct Case {
    const char* key;
    const char* right_answer;
    int16_t correct, wrong, asked;  // before, Asked counting the question on the board
    bool right;
    const char* percent;
    int32_t points, score;
  } cases[] = {
      {"A", "A", 0, 0, 1, true, "100", 500, 500},
      {"b", " B ", 3, 0, 4, true, "100", 2000, 2000},
      {"C", "A", 1, 0, 2, false, "50 ", 500, 250},
      {"D", "A", 2, 0, 3, false, "67 ", 1000, 670},
      {"A", "A", 1, 2, 4, true, "50 ", 1000, 500},
      {"C", "A", 0, 0, 0, false, "0 ", 0, 0},  // a damaged record: wrong with none asked
  };
  for (const Case& c : cases) {
    CurrentPlayer p;
    p.Correct = c.correct;
    p.Wrong = c.wrong;
    p.Asked = c.asked;
    p.Points = kPointsPerAnswer * c.correct;
    const bool right = IsRightAnswer(c.key, c.right_answer);
    EXPECT_EQ(right, c.right) << c.key << c.right_answer;
    CountAnswer(right, p);
    EXPECT_EQ(p.Correct + p.Wrong, c.correct + c.wrong + 1);
    EXPECT_EQ(p.Percent, c.percent) << c.key << c.right_answer;
    EXPECT_EQ(p.Points, c.points);
    EXPECT_EQ(p.Score, c.score);
  }
}

TEST(Rules, DecideTitle) {
  struct Case {
    const char* name;
    int old_rank;
    const char* title;
    int32_t score;
    const char* after;
    int rank;
    TitleMove move;
    bool falls, takeover;
  } cases[] = {
      {"same band", 1, "Water Person", 3000, "Water Person", 1, TitleMove::kSame, false, false},
      {"up a band", 2, "Towel Person      ", 7001, "Rookie            ", 3, TitleMove::kUp, false,
       false},
      {"down a band", 3, "Rookie", 6999, "Towel Person      ", 2, TitleMove::kDown, false, false},
      {"stored in other case: kept", 3, "rookie", 8000, "rookie", 3, TitleMove::kSame, false,
       false},
      {"same rank, other title", 4, "Coach", 12000, "Second String     ", 4, TitleMove::kSame,
       false, false},
      {"top band: takeover test", 8, "Manager", 40001, "General Manager   ", 9, TitleMove::kUp,
       false, true},
      {"General Manager stays", 9, "General Manager", 45000, "General Manager", 9, TitleMove::kSame,
       false, true},
      {"Owner stays Owner", 10, "Owner", 40001, "Owner", 10, TitleMove::kSame, false, false},
      {"Owner falls to Rookie", 10, "Owner", 40000, "Rookie            ", 8, TitleMove::kDown, true,
       false},
  };
  for (const Case& c : cases) {
    const TitleChange t = DecideTitle(c.old_rank, c.title, c.score);
    EXPECT_EQ(t.title, c.after) << c.name;
    EXPECT_EQ(t.rank, c.rank) << c.name;
    EXPECT_EQ(t.move, c.move) << c.name;
    EXPECT_EQ(t.owner_falls, c.falls) << c.name;
    EXPECT_EQ(t.takeover_due, c.takeover) << c.name;
  }
  EXPECT_EQ(TitleRankOf("Quarterback       ", 0), 6);
  EXPECT_EQ(TitleRankOf("Owner", 0), 10);
  EXPECT_EQ(TitleRankOf("Mascot", 3), 3);
}

TEST(Rules, DecideAllowance) {
  struct Case {
    const char* name;
    bool new_player, owner;
    const char* last_played;
    int16_t plays;
    int16_t per_day;
    bool new_day, reached;
  } cases[] = {
      {"under the limit", false, false, "12-31-2026", 2, 3, false, false},
      {"at the limit", false, false, "12-31-2026", 3, 3, false, true},
      {"past the limit", false, false, "12-31-2026", 4, 3, false, true},
      {"no limit", false, false, "12-31-2026", 3, 0, false, false},
      {"a limit below zero is none", false, false, "12-31-2026", 3, -2, false, false},
      {"a new day", false, false, "12-30-2026", 3, 3, true, false},
      {"a new player", true, false, "12-31-2026", 3, 3, false, false},
      {"a new player past midnight", true, false, "12-30-2026", 3, 3, true, false},
      {"an Owner's one play", false, true, "12-31-2026", 1, 3, false, true},
      {"an Owner past one play", false, true, "12-31-2026", 2, 3, false, true},
      {"an Owner not yet", false, true, "12-31-2026", 0, 3, false, false},
      {"an Owner on a new day", false, true, "12-30-2026", 1, 3, true, false},
  };
  for (const Case& c : cases) {
    const Allowance a = DecideAllowance({.new_player = c.new_player,
                                         .owner = c.owner,
                                         .today = "12-31-2026",
                                         .last_played = c.last_played,
                                         .plays_today = c.plays,
                                         .plays_per_day = c.per_day});
    EXPECT_EQ(a.new_day, c.new_day) << c.name;
    EXPECT_EQ(a.limit_reached, c.reached) << c.name;
  }
}

TEST(Rules, TakesTheTeam) {
  EXPECT_TRUE(TakesTheTeam("Tom", 41001, "Olga", "41000"));
  EXPECT_FALSE(TakesTheTeam("Tom", 41000, "Olga", "41000"));
  EXPECT_FALSE(TakesTheTeam("Olga", 50000, "Olga                ", "41000")) << "nor herself";
  EXPECT_TRUE(TakesTheTeam("Tom", 41001, "Olga", "41000.5x")) << "the leading number counts";
}

}  // namespace
}  // namespace fm

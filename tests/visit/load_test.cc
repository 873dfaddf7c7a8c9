// Many nodes at once on one data directory: twenty doors play scripted visits at the same
// time (new callers, returning ones, Managers racing past 40,000 for the team, the Owner
// playing while they do, listings and quits), twice over. Afterwards every file must be
// whole and parse, every caller who scored must have one record with the figures the visit
// earned, and the team must have at most one Owner and one running tenure, which agree.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "door/text.h"
#include "game/play.h"
#include "game/records.h"
#include "game/title_ladder.h"
#include "support/door_visit.h"

namespace fm {
namespace {

using test::Board;
using test::CallerVisit;

constexpr int kQuestions = 10;

// What one caller does in a visit.
struct Script {
  std::string caller;
  bool is_new = false;
  std::string team = {};         // a new caller's; empty: Enter alone, which ends the visit
  std::string listings = {};     // menu keys shown before the play (H, L)
  std::vector<bool> right = {};  // the answers to give, right or wrong, in order
  int quit_after = -1;           // Q on the board after this many answers; -1: play to the end
};

// What the door said to it.
struct Result {
  std::string failure;
  int right = 0, wrong = 0;
  bool quit_on_board = false;
  bool took_over = false;
};

Result PlayScript(const Board& board, int node, const Script& sc) {
  Result r;
  CallerVisit c(board, node, sc.caller);
  auto failed = [&] {
    r.failure = sc.caller + " on node " + std::to_string(node) + ": " + c.failure;
    return r;
  };
  if (!c.Start()) return failed();
  if (sc.is_new && sc.team.empty()) {
    if (!c.Expect("N e w   P l a y e r")) return failed();
    c.s->Send("\r");
    return c.LeaveFromGoodbye() ? r : failed();
  }
  if (sc.is_new ? !c.GiveTeam(sc.team) : !c.Expect("M a i n  M e n u")) return failed();
  for (char key : sc.listings)
    if (!c.Listing(std::string(1, key))) return failed();
  if (!c.MenuKey("p")) return failed();
  for (int count = 1;; ++count) {
    if (sc.quit_after == count - 1) {
      if (!c.Expect("Question: " + std::to_string(count) + " of ")) return failed();
      c.s->Send("q\r");
      r.quit_on_board = true;
      return c.LeaveFromGoodbye() ? r : failed();
    }
    bool correct = false;
    if (!c.Answer(count, sc.right[static_cast<size_t>(count - 1)], &correct)) return failed();
    if (correct != sc.right[static_cast<size_t>(count - 1)]) {
      c.Fail("the door judged answer " + std::to_string(count) + " otherwise");
      return failed();
    }
    ++(correct ? r.right : r.wrong);
    CallerVisit::Next next = c.AfterAnswer(count + 1);
    if (next == CallerVisit::Next::kQuestion) continue;
    if (next == CallerVisit::Next::kFailed) return failed();
    if (next == CallerVisit::Next::kPlaque) {
      r.took_over = true;
      c.s->Send("\r");
    }
    break;
  }
  return c.QuitFromMenu() ? r : failed();
}

PlayerRecord Consistent(const std::string& name, int correct, int wrong, const std::string& team) {
  CurrentPlayer p;
  p.Correct = static_cast<int16_t>(correct);
  p.Wrong = static_cast<int16_t>(wrong);
  p.Asked = static_cast<int16_t>(correct + wrong);
  p.Points = 500 * correct;
  ComputePercent(p);
  p.Score = ComputeScore(p.Points, p.Percent);
  return PlayerRecord{name, NumberText(p.Points),  NumberText(p.Score), BandOfScore(p.Score).title,
                      "N",  "11-30-2025",          Trim(p.Percent),     NumberText(p.Asked),
                      "3",  NumberText(p.Correct), NumberText(p.Wrong), team};
}

// The record the door saves for a visit that began from start (nullptr: a new caller) and
// went as r tells; false when it saves none (no points).
bool Played(const PlayerRecord* start, const Script& sc, const Result& r, const std::string& today,
            std::string* record) {
  CurrentPlayer p;
  if (start != nullptr) {
    p.Name = start->Name;
    p.Title = start->Title;
    p.OwnerFlag = start->OwnerFlag;
    p.Points = RoundToInt32(ReadNumber(start->Points));
    p.Asked = RoundToInt16(ReadNumber(start->Asked));
    p.Correct = RoundToInt16(ReadNumber(start->Correct));
    p.Wrong = RoundToInt16(ReadNumber(start->Wrong));
    p.PlaysToday = RoundToInt16(ReadNumber(start->PlaysToday));
    p.Percent = start->Percent;
    p.Team = start->Team;
    if (Trim(start->LastPlayed) != today) p.PlaysToday = 0;
  } else {
    p.Name = sc.caller;
    p.Title = "Water Person";
    p.Team = sc.team;
  }
  ++p.PlaysToday;
  p.Points += 500 * r.right;
  p.Correct = static_cast<int16_t>(p.Correct + r.right);
  p.Wrong = static_cast<int16_t>(p.Wrong + r.wrong);
  p.Asked = static_cast<int16_t>(p.Asked + r.right + r.wrong);
  if (r.right + r.wrong > 0) {
    ComputePercent(p);
    p.Score = ComputeScore(p.Points, p.Percent);
    if (!IsOwnerTitle(p.Title)) p.Title = BandOfScore(p.Score).title;
  } else if (start != nullptr) {
    p.Score = RoundToInt32(ReadNumber(start->Score));
  }
  if (r.quit_on_board) ++p.Asked;  // the question left on the board was put
  if (r.took_over) {
    p.PlaysToday = 0;
    p.OwnerFlag = "Y";
    p.Title = "Owner";
  }
  if (p.Points == 0) return false;
  *record = FormatPlayerRecord(
      PlayerRecord{p.Name, NumberText(p.Points), NumberText(p.Score), p.Title, p.OwnerFlag, today,
                   Trim(p.Percent), NumberText(p.Asked), NumberText(p.PlaysToday),
                   NumberText(p.Correct), NumberText(p.Wrong), Trim(p.Team)});
  return true;
}

// A dethroned Owner's record, as the node that took the team writes it from what it read.
std::string Demoted(const std::string& record) {
  PlayerRecord r = ParsePlayerRecord(record);
  r.Points = r.Score = "4000";
  r.Title = "Rookie";
  r.OwnerFlag = "N";
  r.Percent = "100";
  return FormatPlayerRecord(r);
}

class LoadTest : public ::testing::Test {
 protected:
  // Every caller's record, by name, from PLAYERS.DAT; a second record is a failure.
  std::map<std::string, std::string> Records() {
    std::map<std::string, std::string> out;
    std::string bytes = board.dir.Read("PLAYERS.DAT");
    for (size_t at = 0; at + kPlayerRecordLength <= bytes.size(); at += kPlayerRecordLength) {
      std::string rec = bytes.substr(at, kPlayerRecordLength);
      std::string name = Trim(ParsePlayerRecord(rec).Name);
      EXPECT_EQ(out.count(name), 0u) << "two records for " << name;
      out[name] = rec;
    }
    return out;
  }

  // Runs every script at once, one node each, and checks the files against what they did.
  void PlayWave(const std::vector<Script>& scripts) {
    std::map<std::string, std::string> before = Records();
    std::vector<Result> results(scripts.size());
    std::vector<std::thread> nodes;
    for (size_t i = 0; i < scripts.size(); ++i)
      nodes.emplace_back(
          [&, i] { results[i] = PlayScript(board, static_cast<int>(i) + 1, scripts[i]); });
    for (std::thread& t : nodes) t.join();
    for (const Result& r : results) ASSERT_EQ(r.failure, "");

    const std::string today = test::TodayText();
    std::string players = board.dir.Read("PLAYERS.DAT");
    std::string owners = board.dir.Read("OWNRLIST.DAT");
    ASSERT_EQ(test::PlayersFileFault(players), "");
    ASSERT_EQ(test::OwnersFileFault(owners), "");
    ASSERT_EQ(test::BulletinFault(board.dir.Read("HIGH15.ANS"), true), "");
    ASSERT_EQ(test::BulletinFault(board.dir.Read("HIGH15.ASC"), false), "");

    std::map<std::string, std::string> after = Records();
    for (size_t i = 0; i < scripts.size(); ++i) {
      const Script& sc = scripts[i];
      const Result& r = results[i];
      auto was = before.find(sc.caller);
      auto now = after.find(sc.caller);
      if (r.took_over) ++takeovers;
      if (r.took_over) tenure_names.insert(sc.caller);
      if (was == before.end()) {
        std::string own;
        if (!Played(nullptr, sc, r, today, &own)) {
          EXPECT_EQ(now, after.end()) << sc.caller << " scored nothing but has a record";
          continue;
        }
        ASSERT_NE(now, after.end()) << sc.caller << " scored and has no record";
        std::set<std::string> fits = {own};
        if (r.took_over) fits.insert(Demoted(own));
        EXPECT_EQ(fits.count(now->second), 1u)
            << sc.caller << "'s record\n  is   [" << now->second << "]\n  want [" << own << "]";
        continue;
      }
      // An Owner may lose the team to another node before this visit loads the record, while
      // it plays, or after it saved; a caller who took the team may lose it after. The record
      // is then the one the other node demoted, or what this visit made of that.
      std::vector<std::string> starts = {was->second};
      if (ParsePlayerRecord(was->second).OwnerFlag == "Y") starts.push_back(Demoted(was->second));
      std::set<std::string> fits;
      std::string own;
      for (const std::string& from : starts) {
        PlayerRecord start = ParsePlayerRecord(from);
        std::string made = from;
        Played(&start, sc, r, today, &made);
        if (own.empty()) own = made;
        fits.insert(made);
        if (start.OwnerFlag == "Y" || r.took_over) fits.insert({Demoted(made), Demoted(from)});
      }
      ASSERT_NE(now, after.end()) << sc.caller << " lost the record";
      EXPECT_EQ(fits.count(now->second), 1u)
          << sc.caller << "'s record\n  is   [" << now->second << "]\n  want [" << own << "]";
    }
    // Nobody else's record changed, apart from a demotion of an earlier Owner.
    for (const auto& [name, rec] : before) {
      bool played = false;
      for (const Script& sc : scripts) played = played || sc.caller == name;
      if (!played && after[name] != rec) {
        EXPECT_EQ(after[name], Demoted(rec)) << name;
      }
    }

    // One Owner at most, one running tenure at most, and they are the same caller's.
    std::vector<std::string> flagged;
    for (const auto& [name, rec] : after)
      if (ParsePlayerRecord(rec).OwnerFlag == "Y") flagged.push_back(rec);
    std::vector<OwnerRecord> current;
    std::multiset<std::string> names;
    for (size_t at = 0; at < owners.size(); at += kOwnerRecordLength) {
      OwnerRecord o = ParseOwnerRecord(owners.substr(at, kOwnerRecordLength));
      names.insert(Trim(o.Name));
      if (Trim(o.Days) == "C") current.push_back(o);
    }
    ASSERT_EQ(flagged.size(), takeovers > 0 ? 1u : 0u);
    ASSERT_EQ(current.size(), flagged.size());
    EXPECT_EQ(names.size(), static_cast<size_t>(takeovers));  // one tenure a takeover
    for (const std::string& name : tenure_names) EXPECT_GE(names.count(name), 1u) << name;
    if (!flagged.empty()) {
      PlayerRecord owner = ParsePlayerRecord(flagged[0]);
      EXPECT_EQ(Trim(current[0].Name), Trim(owner.Name));
      EXPECT_EQ(Trim(current[0].Points), Trim(owner.Points));
      EXPECT_EQ(Trim(current[0].Score), Trim(owner.Score));
      EXPECT_EQ(Trim(current[0].Percent), Trim(owner.Percent));
    }
  }

  std::vector<bool> Answers(double right_share) {
    std::bernoulli_distribution right(right_share);
    std::vector<bool> out;
    for (int i = 0; i < kQuestions; ++i) out.push_back(right(random));
    return out;
  }

  Script Returning(const std::string& name) {
    Script sc{name};
    sc.listings = std::string(1, "HL"[random() % 2]);
    sc.right = Answers(0.6);
    if (random() % 3 == 0) sc.quit_after = static_cast<int>(random() % kQuestions);
    return sc;
  }

  uint32_t seed = test::TestSeed(20261231);
  std::mt19937 random{seed};
  Board board;
  int takeovers = 0;
  std::set<std::string> tenure_names;
};

TEST_F(LoadTest, TwentyNodesAtOnceTwiceOverKeepEveryRecordWhole) {
  SCOPED_TRACE("FIELDMARK_TEST_SEED=" + std::to_string(seed));
  // Six returning players of all strengths and six Managers a few answers short of the top.
  std::string seeded;
  for (int i = 1; i <= 6; ++i)
    seeded += FormatPlayerRecord(Consistent("Returning " + std::to_string(i),
                                            static_cast<int>(random() % 40), i, "Regulars"));
  for (int i = 1; i <= 6; ++i)
    seeded += FormatPlayerRecord(
        Consistent("Manager " + std::to_string(i), 76 + i % 4, 0, "Challengers"));
  board.dir.Write("PLAYERS.DAT", seeded);

  // Every Manager answers right: whoever first passes the standing Owner takes the team.
  auto managers = [&](std::vector<Script>& wave) {
    for (int i = 1; i <= 6; ++i)
      wave.push_back({"Manager " + std::to_string(i), false, "", "", std::vector<bool>(10, true)});
  };
  std::vector<Script> first;
  for (int i = 1; i <= 7; ++i) {
    Script sc{"Newcomer " + std::to_string(i), true, "Team " + std::to_string(i)};
    sc.listings = i % 2 ? "H" : "";
    sc.right = Answers(0.5);
    if (i == 7) sc.quit_after = 3;
    first.push_back(sc);
  }
  first.push_back({"Newcomer 8", true, ""});  // leaves at the new-player panel
  for (int i = 1; i <= 6; ++i) first.push_back(Returning("Returning " + std::to_string(i)));
  managers(first);
  ASSERT_GE(first.size(), 16u);
  ASSERT_NO_FATAL_FAILURE(PlayWave(first));
  ASSERT_GE(takeovers, 1);

  // The same callers come back: the newcomers as returning players, and the new Owner plays
  // while the other Managers try again, with four contenders a few answers behind the Owner,
  // who take the team from the Owner in the middle of the Owner's play.
  std::map<std::string, std::string> stored = Records();
  int owner_score = 0;
  for (const auto& [name, rec] : stored)
    if (ParsePlayerRecord(rec).OwnerFlag == "Y")
      owner_score = static_cast<int>(ReadNumber(ParsePlayerRecord(rec).Score));
  std::string contenders;
  for (int j = 0; j < 4; ++j)
    contenders += FormatPlayerRecord(
        Consistent("Contender " + std::to_string(j), owner_score / 500 - j, 0, "Contenders"));
  board.dir.Write("PLAYERS.DAT", board.dir.Read("PLAYERS.DAT") + contenders);
  std::vector<Script> second;
  for (int i = 1; i <= 7; ++i) {
    Script sc = Returning("Newcomer " + std::to_string(i));
    // One who scored nothing left no record and is new again.
    sc.is_new = stored.count(sc.caller) == 0;
    sc.team = "Team " + std::to_string(i);
    second.push_back(sc);
  }
  for (int i = 1; i <= 6; ++i) second.push_back(Returning("Returning " + std::to_string(i)));
  second.push_back({"Newcomer 9", true, "Late Team", "L", Answers(0.7)});
  managers(second);
  for (int j = 0; j < 4; ++j)
    second.push_back(
        {"Contender " + std::to_string(j), false, "", "", std::vector<bool>(10, true)});
  ASSERT_NO_FATAL_FAILURE(PlayWave(second));
}

}  // namespace
}  // namespace fm

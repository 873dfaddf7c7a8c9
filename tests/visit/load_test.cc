// Many nodes at once on one data directory: twenty doors play scripted visits at the same
// time (new callers, returning ones, Managers racing past 40,000 for the team, the Owner
// playing while they do, listings and quits), twice over. Afterwards every file must be
// whole and parse, every caller who scored must have one record with the figures the visit
// earned, and the team must have at most one Owner and one running tenure, which agree.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/text.h"
#include "game/records.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

using test::Board;
using test::Consistent;
using test::Demoted;
using test::Played;
using test::PlayScript;
using test::Result;
using test::Script;

constexpr int kQuestions = 10;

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
      owner_score = static_cast<int>(LeadingNumber(ParsePlayerRecord(rec).Score));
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
  std::cout << "[ figures  ] " << first.size() << " and " << second.size() << " doors at once; "
            << takeovers << " takeovers\n";
}

}  // namespace
}  // namespace fm

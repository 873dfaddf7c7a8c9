// A caller's visit as a script (new or returning, listings, a play of right and wrong answers,
// Q on the board or at the menu) played through the real door, what the door said to it, and
// the record the door must have saved for it, for the load and kill tests.
#ifndef FIELDMARK_TESTS_VISIT_SCRIPTED_VISIT_H_
#define FIELDMARK_TESTS_VISIT_SCRIPTED_VISIT_H_

#include <functional>
#include <string>
#include <vector>

#include "base/text.h"
#include "game/records.h"
#include "game/scoring.h"
#include "game/title_ladder.h"
#include "support/door_visit.h"

namespace fm::test {

struct Script {
  std::string caller;
  bool is_new = false;
  std::string team = {};         // a new caller's; empty: Enter alone, which ends the visit
  std::string listings = {};     // menu keys shown before the play (H, L)
  std::vector<bool> right = {};  // the answers to give, right or wrong, in order
  int quit_after = -1;           // Q on the board after this many answers; -1: play to the end
};

struct Result {
  std::string failure;
  int right = 0, wrong = 0;
  bool quit_on_board = false;
  bool took_over = false;
  // How far the visit went, for a test that stops it on the way.
  bool stopped = false;        // the checkpoint ended it
  bool save_sent = false;      // the key that ends the play (and saves) was typed
  bool save_seen = false;      // and the door showed what follows the save
  bool goodbye_sent = false;   // Enter at the goodbye panel, after which the bulletins come
  bool farewell_seen = false;  // the farewell, after the bulletins
};

// Called after each step of a script with the step's number; false ends the visit there
// (the checkpoint has then done with the door what it wanted).
using Checkpoint = std::function<bool(int step, CallerVisit& c)>;

inline Result PlayScript(const Board& board, int node, const Script& sc,
                         const Checkpoint& checkpoint = nullptr) {
  Result r;
  CallerVisit c(board, node, sc.caller);
  int step = 0;
  auto go_on = [&] {
    if (!checkpoint || checkpoint(step++, c)) return true;
    r.stopped = true;
    return false;
  };
  auto failed = [&] {
    r.failure = sc.caller + " on node " + std::to_string(node) + ": " + c.failure;
    return r;
  };
  auto leave = [&] {
    if (!c.Expect("Thank you for playing!")) return failed();
    c.s->Send("\r");
    r.goodbye_sent = true;
    if (!go_on()) return r;
    if (!c.Expect("Thank you for using Fieldmark")) return failed();
    r.farewell_seen = true;
    int status = c.s->WaitExit(kVisitWaitMs);
    if (status != 0) c.Fail("exit status " + std::to_string(status));
    return status == 0 ? r : failed();
  };

  if (!go_on()) return r;
  if (!c.Start()) return failed();
  if (!go_on()) return r;
  if (sc.is_new && sc.team.empty()) {
    if (!c.Expect("N e w   P l a y e r")) return failed();
    c.s->Send("\r");
    return go_on() ? leave() : r;
  }
  if (sc.is_new ? !c.GiveTeam(sc.team) : !c.Expect("M a i n  M e n u")) return failed();
  if (!go_on()) return r;
  for (char key : sc.listings) {
    if (!c.Listing(std::string(1, key))) return failed();
    if (!go_on()) return r;
  }
  if (!c.MenuKey("p")) return failed();
  if (!go_on()) return r;
  for (int count = 1;; ++count) {
    size_t at = static_cast<size_t>(count - 1);
    if (sc.quit_after == count - 1) {
      if (!c.Expect("Question: " + std::to_string(count) + " of ")) return failed();
      c.s->Send("q\r");
      r.quit_on_board = r.save_sent = true;
      if (!go_on()) return r;
      if (!c.Expect("Thank you for playing!")) return failed();
      r.save_seen = true;
      return leave();
    }
    if (at >= sc.right.size()) return failed();
    bool correct = false;
    r.save_sent = at + 1 == sc.right.size();  // the last answer ends the play
    if (!c.Answer(count, sc.right[at], &correct)) return failed();
    if (correct != sc.right[at]) {
      c.Fail("the door judged answer " + std::to_string(count) + " otherwise");
      return failed();
    }
    ++(correct ? r.right : r.wrong);
    if (!go_on()) return r;
    CallerVisit::Next next = c.AfterAnswer(count + 1);
    if (next == CallerVisit::Next::kQuestion) continue;
    if (next == CallerVisit::Next::kFailed) return failed();
    r.save_sent = r.save_seen = true;
    if (next == CallerVisit::Next::kPlaque) {
      r.took_over = true;
      c.s->Send("\r");
    }
    break;
  }
  if (!c.MenuKey("q")) return failed();
  if (!go_on()) return r;
  return leave();
}

// A record whose figures agree with each other, as the door would have saved them.
inline PlayerRecord Consistent(const std::string& name, int correct, int wrong,
                               const std::string& team) {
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
inline bool Played(const PlayerRecord* start, const Script& sc, const Result& r,
                   const std::string& today, std::string* record) {
  CurrentPlayer p;
  if (start != nullptr) {
    p.Name = start->Name;
    p.Title = start->Title;
    p.IsOwner = FlagsOwner(start->OwnerFlag);
    p.Points = RoundToInt32(LeadingNumber(start->Points));
    p.Asked = RoundToInt16(LeadingNumber(start->Asked));
    p.Correct = RoundToInt16(LeadingNumber(start->Correct));
    p.Wrong = RoundToInt16(LeadingNumber(start->Wrong));
    p.PlaysToday = RoundToInt16(LeadingNumber(start->PlaysToday));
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
    p.Score = RoundToInt32(LeadingNumber(start->Score));
  }
  if (r.quit_on_board) ++p.Asked;  // the question left on the board was put
  if (r.took_over) {
    p.PlaysToday = 0;
    p.IsOwner = true;
    p.Title = "Owner";
  }
  if (p.Points == 0) return false;
  *record = FormatPlayerRecord(PlayerRecord{
      p.Name, NumberText(p.Points), NumberText(p.Score), p.Title, OwnerFlagField(p.IsOwner), today,
      Trim(p.Percent), NumberText(p.Asked), NumberText(p.PlaysToday), NumberText(p.Correct),
      NumberText(p.Wrong), Trim(p.Team)});
  return true;
}

// A dethroned Owner's record, as the node that took the team writes it from what it read.
inline std::string Demoted(const std::string& record) {
  PlayerRecord r = ParsePlayerRecord(record);
  r.Points = r.Score = "4000";
  r.Title = "Rookie";
  r.OwnerFlag = "N";
  r.Percent = "100";
  return FormatPlayerRecord(r);
}

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_VISIT_SCRIPTED_VISIT_H_

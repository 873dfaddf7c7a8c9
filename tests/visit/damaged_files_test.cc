// The door given damaged files: PLAYERS.DAT, OWNRLIST.DAT, FMQUEST1.DAT, RESET.DAT and
// SETUP.DAT cut short, grown past what the game holds, holding words where numbers belong, or
// plain garbage. A caller then does what the door lets a caller do (the team name when asked,
// the high scores, the Owner list, a play, Q). Each case must end as the game says such a
// file is met, or with a clear fatal error in the log; never a crash or a hang; and every
// readable record of the damaged file is still there afterwards, byte for byte, apart from
// those the visit itself rewrites.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/whole_file.h"
#include "game/records.h"
#include "store/player_store.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

using test::Board;
using test::CallerVisit;

const std::string kCaller = "Dana Mender";
constexpr const char* kNoQuestions = "Sorry!  No questions are available.  Please tell the sysop.";

std::string Players(const std::vector<PlayerRecord>& records) {
  std::string bytes;
  for (const PlayerRecord& r : records) bytes += FormatPlayerRecord(r);
  return bytes;
}

std::string Owners(int count, bool current_last) {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += FormatOwnerRecord({"Keeper " + std::to_string(i), "41000", "41000", "100",
                                i == count && current_last ? "C" : std::to_string(i), "03-01-2024",
                                "Keepers"});
  return bytes;
}

std::string Garbage(std::mt19937& rnd, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += static_cast<char>(rnd() % 256);
  return out;
}

// The bank the build makes, its first count records.
std::string BankRecords(size_t count) {
  std::string bank;
  ReadWholeFile(FIELDMARK_BANK, &bank, 0);
  return bank.substr(0, count * kQuestionRecordLength);
}

std::string Setup(const std::string& data_path, const std::string& plays,
                  const std::string& questions) {
  return data_path + "\r\n\r\n\r\n\r\n" + plays + "\r\n" + questions + "\r\n\r\n";
}

PlayerRecord Caller() {
  return test::Consistent(kCaller, 10, 2, "Menders");
}
PlayerRecord Other(int i) {
  return test::Consistent("Keeper Player " + std::to_string(i), 5 + i, i % 3, "Keepers");
}

struct Case {
  const char* file;
  const char* damage;
  // The damaged file's bytes, and any other file the case needs, written into the board.
  std::function<void(Board&, std::mt19937&)> write;
  int exit_status;    // 0: the visit runs to the quit path; 1: a logged fatal error
  const char* shows;  // text the door must send on the way ("" none)
  const char* logs;   // text the log must hold ("" none)
};

const Case kCases[] = {
    {"PLAYERS.DAT", "truncated",
     [](Board& b, std::mt19937&) {
       b.dir.Write("PLAYERS.DAT",
                   (Players({Caller(), Other(1), Other(2)}) + FormatPlayerRecord(Other(3)))
                       .substr(0, 3 * kPlayerRecordLength + 60));
     },
     0, "Keeper Player 2", ""},
    {"PLAYERS.DAT", "oversized",
     [](Board& b, std::mt19937&) {
       std::vector<PlayerRecord> many = {Caller()};
       for (int i = 1; i < 600; ++i) many.push_back(Other(i));
       // Fields at their widths' ends: seven-digit points, four-digit counts.
       many[1].Points = many[1].Score = "9999999";
       many[1].Asked = many[1].Correct = "9999";
       b.dir.Write("PLAYERS.DAT", Players(many));
     },
     0, "or (E) to Exit", ""},
    {"PLAYERS.DAT", "non-numeric",
     [](Board& b, std::mt19937&) {
       PlayerRecord c = Caller();
       c.Points = "lots";
       c.Score = "many";
       c.Percent = "pc";
       c.Asked = "??";
       c.PlaysToday = "x";
       c.Correct = "c";
       c.Wrong = "w";
       c.LastPlayed = "someday";
       PlayerRecord o = Other(1);
       o.Score = "high";
       b.dir.Write("PLAYERS.DAT", Players({c, o, Other(2)}));
     },
     0, "Keeper Player 2", ""},
    {"PLAYERS.DAT", "garbage",
     [](Board& b, std::mt19937& rnd) {
       b.dir.Write("PLAYERS.DAT", Garbage(rnd, 5 * kPlayerRecordLength + 50));
     },
     0, "N e w   P l a y e r", ""},

    // A Manager at 40,000 passes the Owner at 40,200 with a right answer: the tenure is closed
    // and a new one opened in the damaged history.
    {"OWNRLIST.DAT", "truncated",
     [](Board& b, std::mt19937&) {
       b.dir.Write("OWNRLIST.DAT",
                   Owners(3, true) + Owners(4, false).substr(3 * kOwnerRecordLength, 40));
     },
     0, "Good Luck!", ""},
    {"OWNRLIST.DAT", "oversized",
     [](Board& b, std::mt19937&) { b.dir.Write("OWNRLIST.DAT", Owners(250, true)); }, 0,
     "or (E) to Exit", ""},
    {"OWNRLIST.DAT", "non-numeric",
     [](Board& b, std::mt19937&) {
       b.dir.Write("OWNRLIST.DAT",
                   Owners(2, false) + FormatOwnerRecord({"Keeper Odd", "lots", "many", "pc", "C",
                                                         "ab-cd-efgh", "Keepers"}));
     },
     0, "Good Luck!", ""},
    {"OWNRLIST.DAT", "garbage",
     [](Board& b, std::mt19937& rnd) {
       b.dir.Write("OWNRLIST.DAT", Garbage(rnd, 6 * kOwnerRecordLength + 30));
     },
     0, "Good Luck!", ""},

    {"FMQUEST1.DAT", "truncated",
     [](Board& b, std::mt19937&) {
       b.dir.Write("FMQUEST1.DAT", BankRecords(6).substr(0, 5 * kQuestionRecordLength + 100));
     },
     0, "1 of 2", ""},
    {"FMQUEST1.DAT", "oversized",
     [](Board& b, std::mt19937&) {
       // 1,700 records no play draws (numbers past 306), then the whole bank.
       std::string bank = b.dir.Read("FMQUEST1.DAT");
       std::string extra;
       for (int i = 0; i < 1700; ++i) {
         std::string rec = bank.substr(0, kQuestionRecordLength);
         rec.replace(0, 3, std::to_string(400 + i % 600));
         extra += rec;
       }
       b.dir.Write("FMQUEST1.DAT", extra + bank);
     },
     0, "1 of 2", ""},
    {"FMQUEST1.DAT", "non-numeric",
     [](Board& b, std::mt19937&) {
       std::string bank = BankRecords(20);
       for (size_t at = 0; at < bank.size(); at += kQuestionRecordLength)
         bank.replace(at, 3, "abc");
       b.dir.Write("FMQUEST1.DAT", bank);
     },
     0, kNoQuestions, "No question could be loaded from"},
    {"FMQUEST1.DAT", "garbage",
     [](Board& b, std::mt19937& rnd) {
       b.dir.Write("FMQUEST1.DAT", Garbage(rnd, 20 * kQuestionRecordLength + 99));
     },
     0, "", ""},
    {"FMQUEST1.DAT", "empty", [](Board& b, std::mt19937&) { b.dir.Write("FMQUEST1.DAT", ""); }, 0,
     kNoQuestions, "No question could be loaded from"},

    {"RESET.DAT", "truncated", [](Board& b, std::mt19937&) { b.dir.Write("RESET.DAT", ""); }, 0,
     "T h e   O w n e r ' s   L i s t", ""},
    {"RESET.DAT", "oversized",
     [](Board& b, std::mt19937&) {
       std::string big;
       while (big.size() < 1'000'000) big += "Y\r\n";
       b.dir.Write("RESET.DAT", big);
     },
     0, "Sysop has reset the scores.", ""},
    {"RESET.DAT", "non-numeric", [](Board& b, std::mt19937&) { b.dir.Write("RESET.DAT", "5\r\n"); },
     0, "T h e   O w n e r ' s   L i s t", ""},
    {"RESET.DAT", "garbage",
     [](Board& b, std::mt19937& rnd) { b.dir.Write("RESET.DAT", Garbage(rnd, 3000)); }, 0,
     "T h e   O w n e r ' s   L i s t", ""},

    {"SETUP.DAT", "truncated",
     [](Board& b, std::mt19937&) { b.dir.Write("SETUP.DAT", "\r\n\r\n\r\n\r\n3\r\n10\r\n"); }, 1,
     "", "DoorFrame: ERROR # 62"},
    {"SETUP.DAT", "empty", [](Board& b, std::mt19937&) { b.dir.Write("SETUP.DAT", ""); }, 1, "",
     "DoorFrame: ERROR # 62"},
    {"SETUP.DAT", "missing",
     [](Board& b, std::mt19937&) { std::remove(b.dir.File("SETUP.DAT").c_str()); }, 1, "",
     "DoorFrame: ERROR # 53"},
    {"SETUP.DAT", "oversized",
     [](Board& b, std::mt19937&) {
       std::string setup = Setup("", "3", "99999999999");
       setup.insert(2, std::string(60'000, 'x'));  // a long second line, in a file under 64 KiB
       for (int i = 0; i < 50; ++i) setup += "more\r\n";
       b.dir.Write("SETUP.DAT", setup);
     },
     0, "1 of 99999999999", ""},
    {"SETUP.DAT", "over 64 KiB",
     [](Board& b, std::mt19937&) {
       std::string setup = Setup("", "3", "2");
       setup.insert(2, std::string(100'000, 'x'));
       b.dir.Write("SETUP.DAT", setup);
     },
     1, "", "SETUP.DAT: refused: 100016 bytes or more, larger than 65536"},
    {"SETUP.DAT", "non-numeric",
     [](Board& b, std::mt19937&) { b.dir.Write("SETUP.DAT", Setup("", "plenty", "some")); }, 0,
     "1 of some", ""},
    {"SETUP.DAT", "garbage",
     [](Board& b, std::mt19937& rnd) {
       // Seven lines of any bytes but line ends and the path separator (so that nothing is
       // written outside the test's directory); a NUL in the data path.
       std::string setup;
       for (int line = 0; line < 7; ++line) {
         std::string text = Garbage(rnd, 40);
         for (char& ch : text)
           if (ch == '\r' || ch == '\n' || ch == '/') ch = '.';
         if (line == 0) text[5] = '\0';
         setup += text + "\r\n";
       }
       b.dir.Write("SETUP.DAT", setup);
     },
     1, "", "DoorFrame: ERROR # 64"},
};

// The case's other files: the caller, an Owner to pass, a short history and the bank.
void WriteCommonFiles(Board& b, const Case& c) {
  b.WriteSetup("", "3", "2");
  if (std::string(c.file) == "OWNRLIST.DAT") {
    PlayerRecord owner = test::Consistent("Standing Owner", 80, 0, "Owners");
    owner.Points = owner.Score = "40200";
    owner.OwnerFlag = "Y";
    owner.Title = "Owner";
    b.dir.Write("PLAYERS.DAT",
                Players({owner, test::Consistent(kCaller, 80, 0, "Menders"), Other(1)}));
  } else {
    b.dir.Write("PLAYERS.DAT", Players({Caller(), Other(1), Other(2)}));
    b.dir.Write("OWNRLIST.DAT", Owners(2, false));
  }
}

// What the caller does: the team name when asked, the two lists, a play of up to two
// answers or the bank's refusal, then Q. "" when the door went along.
std::string PlayThrough(CallerVisit& c) {
  if (!c.Start()) return c.failure;
  if (!c.s->WaitFor([&] { return c.MenuShown() || c.s->ScreenHas("N e w   P l a y e r"); },
                    test::kVisitWaitMs))
    return "neither the menu nor the new-player panel";
  if (!c.MenuShown() && !c.GiveTeam("Menders")) return c.failure;
  if (!c.Listing("h") || !c.Listing("l") || !c.MenuKey("p")) return c.failure;
  if (!c.s->WaitFor(
          [&] { return c.s->ScreenHas("Question: 1 of ") || c.s->ScreenHas(kNoQuestions); },
          test::kVisitWaitMs))
    return "no question and no refusal";
  if (c.s->ScreenHas(kNoQuestions)) return c.QuitFromMenu() ? "" : c.failure;
  for (int count = 1;; ++count) {
    bool correct = false;
    if (!c.AnswerAny(count, &correct)) return c.failure;
    switch (c.AfterAnswer(count + 1)) {
      case CallerVisit::Next::kQuestion:
        if (count < 2) continue;
        c.s->Send("q\r");
        return c.LeaveFromGoodbye() ? "" : c.failure;
      case CallerVisit::Next::kPlaque:
        c.s->Send("\r");
        [[fallthrough]];
      case CallerVisit::Next::kMenu:
        return c.QuitFromMenu() ? "" : c.failure;
      case CallerVisit::Next::kFailed:
        return c.failure;
    }
  }
}

// True for a record a visit may rewrite: the caller's, the first one flagged Owner (demoted
// at a takeover), and in the history the first running tenure (closed at a takeover).
bool MayRewrite(const std::string& file, const std::string& record, bool* owner_seen,
                bool* current_seen) {
  if (file == "PLAYERS.DAT") {
    PlayerRecord r = ParsePlayerRecord(record);
    if (PlayerNameKey(r.Name) == PlayerNameKey(kCaller)) return true;
    if (!*owner_seen && Upper(Trim(r.OwnerFlag)) == "Y") {
      *owner_seen = true;
      return true;
    }
  }
  if (file == "OWNRLIST.DAT" && !*current_seen &&
      Upper(Trim(ParseOwnerRecord(record).Days)) == "C") {
    *current_seen = true;
    return true;
  }
  return false;
}

std::string LostRecords(const std::string& file, const std::string& before,
                        const std::string& after) {
  size_t length = file == "PLAYERS.DAT"    ? kPlayerRecordLength
                  : file == "OWNRLIST.DAT" ? kOwnerRecordLength
                  : file == "FMQUEST1.DAT" ? kQuestionRecordLength
                                           : 0;
  if (length == 0) return after == before ? "" : "the file changed";
  bool owner_seen = false, current_seen = false;
  for (size_t at = 0; at + length <= before.size(); at += length) {
    std::string record = before.substr(at, length);
    if (MayRewrite(file, record, &owner_seen, &current_seen)) continue;
    if (after.compare(at, length, record) != 0)
      return "record " + std::to_string(at / length + 1) + " changed";
  }
  return "";
}

TEST(DamagedFilesTest, EachIsMetAsTheGameSaysOrWithALoggedErrorAndKeepsWhatIsReadable) {
  const uint32_t seed = test::TestSeed(4242);
  SCOPED_TRACE("FIELDMARK_TEST_SEED=" + std::to_string(seed));
  std::mt19937 rnd(seed);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.damage);
    Board board;
    WriteCommonFiles(board, c);
    c.write(board, rnd);
    std::map<std::string, std::string> before = board.DataFiles();

    CallerVisit v(board, 1, kCaller);
    if (c.exit_status == 0) {
      EXPECT_EQ(PlayThrough(v), "");
    } else {
      // The error comes at SETUP.DAT's reading, or at the first file the data path names,
      // after the title screen.
      ASSERT_TRUE(v.s->WaitForBytes("\x1b[6n", test::kVisitWaitMs));
      v.s->Send("\x1b[24;80R");
      auto logged = [&] {
        return board.dir.Read("fieldmark.log").find("DoorFrame: ERROR # ") != std::string::npos;
      };
      v.s->WaitFor([&] { return logged() || v.s->ScreenHas("Press (ENTER) to Continue"); },
                   test::kVisitWaitMs);
      if (!logged()) v.s->Send("\r");
    }
    EXPECT_EQ(v.s->WaitExit(test::kVisitWaitMs), c.exit_status)
        << "128 and more: ended by a signal; -1: still running";
    if (*c.shows) {
      EXPECT_NE(v.s->output.find(c.shows), std::string::npos) << c.shows;
    }
    const std::string log = board.dir.Read("fieldmark.log");
    if (*c.logs) {
      EXPECT_NE(log.find(c.logs), std::string::npos) << log;
    }
    if (c.exit_status == 0) {
      EXPECT_EQ(log.find("DoorFrame: ERROR # "), std::string::npos) << log;
    }
    // Nothing readable lost, in the damaged file or any other.
    std::map<std::string, std::string> after = board.DataFiles();
    for (const char* name : {"PLAYERS.DAT", "OWNRLIST.DAT", "FMQUEST1.DAT", "SETUP.DAT"}) {
      EXPECT_EQ(LostRecords(name, before[name], after[name]), "") << name;
    }
    if (std::string(c.file) == "RESET.DAT") {
      EXPECT_EQ(after["RESET.DAT"], before["RESET.DAT"]);
    }
  }
}

}  // namespace
}  // namespace fm

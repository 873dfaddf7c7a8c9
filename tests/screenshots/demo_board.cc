#include "screenshots/demo_board.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/text.h"
#include "game/question_bank.h"
#include "game/records.h"

namespace fm::shots {

namespace {

constexpr std::time_t kDay = 24 * 60 * 60;

// The date text of days before today.
std::string DaysAgo(int days) {
  std::time_t t = std::time(nullptr) - days * kDay;
  std::tm local{};
  localtime_r(&t, &local);
  return DateText(local);
}

struct DemoPlayer {
  std::string_view name, points, score, title, percent, asked, correct, wrong, team;
  int days_ago;
};

// Sue Ramirez stands at exactly 40,000 with every answer right: one more takes the team.
constexpr DemoPlayer kPlayers[] = {
    {kContender, "40000", "40000", "Manager", "100", "80", "80", "0", "Harbor City Hawks", 1},
    {"Gridiron Gus", "30000", "24900", "Quarterback", "83 ", "72", "60", "12", "Lakeside Longhorns",
     2},
    {"Marvin Toller", "15000", "11250", "Second String", "75 ", "40", "30", "10", "Prairie Dogs",
     3},
    {"Dee Watkins", "6000", "3600", "Towel Person", "60 ", "20", "12", "8", "Mill Town Millers", 5},
    {"Coach Pete", "2500", "1250", "Water Person", "50 ", "10", "5", "5", "Backyard Bruisers", 9},
};

struct PastOwner {
  std::string_view name, points, score, percent, days, team;
  int since_days_ago;
};

// Tenures that ended: the list then shows history under the new Owner.
constexpr PastOwner kPastOwners[] = {
    {"Marvin Toller", "48500", "41225", "85 ", "31", "Prairie Dogs", 75},
    {"Gridiron Gus", "50000", "41500", "83 ", "12", "Lakeside Longhorns", 30},
};

std::string PlayersFile() {
  std::string bytes;
  for (const DemoPlayer& p : kPlayers) {
    PlayerRecord r{std::string(p.name),
                   std::string(p.points),
                   std::string(p.score),
                   std::string(p.title),
                   "N",
                   DaysAgo(p.days_ago),
                   std::string(p.percent),
                   std::string(p.asked),
                   "1",
                   std::string(p.correct),
                   std::string(p.wrong),
                   std::string(p.team)};
    bytes += FormatPlayerRecord(r);
  }
  return bytes;
}

std::string OwnersFile() {
  std::string bytes;
  for (const PastOwner& o : kPastOwners) {
    OwnerRecord r{std::string(o.name),    std::string(o.points), std::string(o.score),
                  std::string(o.percent), std::string(o.days),   DaysAgo(o.since_days_ago),
                  std::string(o.team)};
    bytes += FormatOwnerRecord(r);
  }
  return bytes;
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void LayOutInstallation(const std::string& dir, const std::string& bank) {
  // Data in the door's own directory, no bulletin copies, 3 plays a day of 10 questions.
  WriteFile(dir + "/SETUP.DAT", "\r\n\r\n\r\n\r\n3\r\n10\r\n\r\n");
  WriteFile(dir + "/FMQUEST1.DAT", ReadFile(bank));
  WriteFile(dir + "/PLAYERS.DAT", PlayersFile());
  WriteFile(dir + "/OWNRLIST.DAT", OwnersFile());
  WriteFile(dir + "/RESET.DAT", "N\r\n");
}

void WriteDropFile(const std::string& dir, std::string_view caller) {
  std::string alias = Lower(caller.substr(0, caller.find(' ')));
  WriteFile(dir + "/DOOR32.SYS", "0\r\n0\r\n38400\r\nFieldmark Demo BBS\r\n1\r\n" +
                                     std::string(caller) + "\r\n" + alias +
                                     "\r\n10\r\n60\r\n1\r\n1\r\n");
}

std::string RightAnswer(const std::string& bank, std::string_view line1,
                        std::string_view choice_a) {
  std::string bytes = ReadFile(bank);
  for (size_t at = 0; at + kQuestionRecordLength <= bytes.size(); at += kQuestionRecordLength) {
    QuestionRecord r =
        ParseQuestionRecord(std::string_view(bytes).substr(at, kQuestionRecordLength));
    if (Trim(Unscramble(kScrambleKey, r.Line1)) == Trim(line1) &&
        Trim(Unscramble(kScrambleKey, r.AnswerA)) == Trim(choice_a))
      return Trim(Unscramble(kScrambleKey, r.RightAnswer));
  }
  return "";
}

}  // namespace fm::shots

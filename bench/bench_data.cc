#include "bench_data.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "base/text.h"
#include "game/question_bank.h"
#include "game/records.h"

namespace fm::bench {

namespace {

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string PlayerName(int n) {
  return "Player " + std::to_string(n);
}

std::string PlayersFile(int players) {
  std::mt19937 random(1996);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(players) * kPlayerRecordLength);
  for (int n = 1; n <= players; ++n) {
    bool owner = n == (players + 1) / 2;
    // Points in steps of 500 and a percent in steps of 5: a few hundred distinct scores.
    int points = owner ? 52000 : 500 * static_cast<int>(random() % 80 + 1);
    int percent = owner ? 90 : 5 * static_cast<int>(random() % 21);
    int asked = points / 500 + 5;
    PlayerRecord r;
    r.Name = PlayerName(n);
    r.Points = NumberText(points);
    r.Score = NumberText(points * percent / 100);
    r.Title = owner ? "Owner" : "Quarterback";
    r.OwnerFlag = owner ? "Y" : "N";
    r.LastPlayed = "11-12-2026";
    r.Percent = NumberText(percent);
    r.Asked = NumberText(asked);
    r.PlaysToday = "1";
    r.Correct = NumberText(points / 500);
    r.Wrong = "5";
    r.Team = "Team " + std::to_string(n);
    bytes += FormatPlayerRecord(r);
  }
  return bytes;
}

std::string QuestionBank(int count) {
  auto scrambled = [](std::string_view text, size_t width) {
    return Unscramble(kScrambleKey, FitField(text, width));
  };
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    QuestionRecord r;
    r.Number = NumberText(n);
    r.Line1 = scrambled("Which team won benchmark game " + std::to_string(n) + "?", 51);
    r.Line2 = scrambled("(the first choice is always right)", 51);
    r.AnswerA = scrambled("The Right Ones", 35);
    r.AnswerB = scrambled("The Wrong Ones", 35);
    r.AnswerC = scrambled("The Others", 35);
    r.AnswerD = scrambled("Nobody", 35);
    r.RightAnswer = scrambled("A", 1);
    bytes += FormatQuestionRecord(r);
  }
  return bytes;
}

std::string SetupFile(const std::string& data_path, int questions_per_play) {
  return data_path + "/\r\n\r\n\r\n\r\n3\r\n" + std::to_string(questions_per_play) + "\r\n\r\n";
}

std::string Door32File(const std::string& caller) {
  return "0\r\n0\r\n38400\r\nBench BBS\r\n1\r\n" + caller + "\r\n" + caller +
         "\r\n10\r\n60\r\n1\r\n1\r\n";
}

void LayOut(const TempDir& dir, int players, int caller, int questions_per_play) {
  LayOutIn(dir.path(), players, caller, questions_per_play);
}

void LayOutIn(const std::string& dir, int players, int caller, int questions_per_play) {
  WriteFile(dir + "/SETUP.DAT", SetupFile(dir, questions_per_play));
  WriteFile(dir + "/DOOR32.SYS", Door32File(PlayerName(caller)));
  WriteFile(dir + "/FMQUEST1.DAT", QuestionBank(306));
  WriteFile(dir + "/PLAYERS.DAT", PlayersFile(players));
}

}  // namespace fm::bench

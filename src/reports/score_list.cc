#include "reports/score_list.h"

#include <utility>

#include "door/door.h"
#include "door/record_file.h"
#include "door/text.h"
#include "reports/pager.h"
#include "visit/visit.h"

namespace fm {

namespace {

constexpr int kPlaceLoadScoreList = 3201;
constexpr size_t kScoreColumn = 57;  // columns 58-64 of a row, 0-based
constexpr size_t kScoreWidth = 7;
constexpr size_t kRowWidth = 75;
constexpr int kListColour = 13;
constexpr int kHeaderColour = 14;
constexpr int kListColumn = 3;
constexpr PageBand kScoreBand{4, 18};

constexpr const char* kNoScores = "No player scores have been recorded.";

double RowValue(const std::string& row) {
  if (row.size() <= kScoreColumn) return 0;
  return ReadNumber(Trim(std::string_view(row).substr(kScoreColumn, kScoreWidth)));
}

// One pass over the rows at this gap; true when it swapped anything.
bool GapPass(std::vector<std::string>& rows, std::vector<double>& values, size_t gap) {
  bool swapped = false;
  for (size_t i = 0; i + gap < rows.size(); ++i) {
    size_t j = i + gap;
    if (values[i] < values[j]) {
      std::swap(rows[i], rows[j]);
      std::swap(values[i], values[j]);
      swapped = true;
    }
  }
  return swapped;
}

void ShowNoScores(Door& d) {
  PrintAt(d, kNoScores, kListColour, 0, 0, 0, 22, 23, 1, 0, 0, 0);
  Pause(d, 3);
  PrintAt(d, std::string(std::string_view(kNoScores).size(), ' '), kListColour, 0, 0, 0, 22, 23, 1,
          0, 0, 0);
}

}  // namespace

std::string ScoreRow(const PlayerRecord& r) {
  return FitField(r.Name, 24) + " " + FitField(r.Title, 18) + " " + FitField(r.Points, 7) + " " +
         FitField(r.Percent, 3) + "% " + FitField(r.Score, 7) + " " + FitField(r.LastPlayed, 10);
}

void LoadScoreList(Visit& v) {
  v.ScoreList.clear();
  v.ScoresFound = "N";
  {
    RecordFile f(v.PlayerFile, kPlayerRecordLength, kPlaceLoadScoreList);
    const int64_t count = f.Count();
    for (int64_t n = 1; n <= count; ++n) {
      PlayerRecord r = ParsePlayerRecord(f.Read(n));
      if (Upper(Trim(r.OwnerFlag)) == "Y") continue;  // the Owner has a line of its own
      v.ScoreList.push_back(ScoreRow(r));
      v.ScoresFound = "Y";
    }
  }
  if (v.ScoresFound == "Y") SortScoreList(v.ScoreList);
  if (v.QuietLoad != "Y" && v.ScoresFound == "N") ShowNoScores(v.door);
}

// Gaps 2^k - 1 from the largest below the count down to 1 (0 for a single row, which then
// only meets itself), each repeated until a pass swaps nothing. Equal scores are never
// swapped with each other, so their order is the one these passes leave.
void SortScoreList(std::vector<std::string>& rows) {
  const size_t n = rows.size();
  std::vector<double> values;
  values.reserve(n);
  for (const std::string& row : rows) values.push_back(RowValue(row));
  size_t gap = 1;
  while (n >= gap) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    while (GapPass(rows, values, gap)) {
    }
  }
}

void ShowScoreList(Visit& v) {
  Door& d = v.door;
  ClearScreen(d, 0);
  PrintAt(d, "H i g h   S c o r e s", kListColour, 0, 0, 0, 1, 29, 1, 0, 0, 0);
  PrintAt(d, "Name                     Title              Points  Per. Score   Last Played",
          kHeaderColour, 0, 0, 0, 3, kListColumn, 1, 0, 0, 0);
  auto draw = [&](size_t i, int row) {
    PrintAt(d, v.ScoreList[i], kListColour, 0, 0, 0, row, kListColumn, 1, 0, 0, 0);
  };
  auto blank = [&](int row) {
    PrintAt(d, std::string(kRowWidth, ' '), kListColour, 0, 0, 0, row, kListColumn, 1, 0, 0, 0);
  };
  if (ShowPages(d, v.ScoreList.size(), kScoreBand, draw, blank)) PauseForEnter(d);
}

}  // namespace fm

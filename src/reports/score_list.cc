#include "reports/score_list.h"

#include <utility>

#include "base/record_file.h"
#include "base/text.h"
#include "door/door.h"
#include "game/visit_state.h"
#include "reports/pager.h"
#include "screens/places.h"

namespace fm {

namespace {

constexpr int kPlaceLoadScoreList = 3201;
constexpr size_t kScoreColumn = 57;  // columns 58-64 of a row, 0-based
constexpr size_t kScoreWidth = 7;
constexpr size_t kRowWidth = 75;
constexpr PageBand kScoreBand{kScoreListFirstRow, kScoreListRows};

constexpr const char* kNoScores = "No player scores have been recorded.";

double RowValue(const std::string& row) {
  if (row.size() <= kScoreColumn) return 0;
  return LeadingNumber(Trim(std::string_view(row).substr(kScoreColumn, kScoreWidth)));
}

// A row as the sort moves it: its value, and where the row itself stands.
struct Keyed {
  double value;
  size_t row;
};

// Sorts each chain of rows gap apart (i, i + gap, i + 2 gap ...) best first by insertion,
// moving a row only past rows of a strictly lower value. Each chain ends up in the one
// order that is sorted and keeps equal rows as they were, which is also where passes at
// this gap repeated until one swaps nothing leave it: a pass touches each chain alone, and
// a swap exchanges neighbours of a chain that are strictly out of order, so equal rows of a
// chain never pass each other. Insertion gets there without the repeated passes, which on
// a long file cost most of the sort's time.
void SortChains(std::vector<Keyed>& rows, size_t gap) {
  for (size_t i = gap; i < rows.size(); ++i) {
    const Keyed row = rows[i];
    size_t j = i;
    for (; j >= gap && rows[j - gap].value < row.value; j -= gap) rows[j] = rows[j - gap];
    rows[j] = row;
  }
}

void ShowNoScores(Door& d) {
  PrintAt(d, kNoScores, kScoreListFg, 0, 0, 0, kNoScoresRow, kNoScoresCol, 1, 0, 0, 0);
  Pause(d, 3);
  PrintAt(d, std::string(std::string_view(kNoScores).size(), ' '), kScoreListFg, 0, 0, 0,
          kNoScoresRow, kNoScoresCol, 1, 0, 0, 0);
}

}  // namespace

std::string ScoreRow(const PlayerFields& r) {
  std::string row;
  row.reserve(kRowWidth);
  // A control byte of a damaged record is left out, so that no row can carry one to a
  // caller's screen or into a bulletin.
  auto field = [&](std::string_view value, size_t width, std::string_view after) {
    AppendPrintableField(row, value, width);
    row.append(after);
  };
  field(r.Name, 24, " ");
  field(r.Title, 18, " ");
  field(r.Points, 7, " ");
  field(r.Percent, 3, "% ");
  field(r.Score, 7, " ");
  field(r.LastPlayed, 10, "");
  return row;
}

std::string ScoreRow(const PlayerRecord& r) {
  // Stored, every field has its width; the row copies the fields as stored.
  const std::string record = FormatPlayerRecord(r);
  return ScoreRow(PlayerFieldsOf(record));
}

void LoadScoreList(Visit& v) {
  v.ScoreList.clear();
  v.ScoresFound = "N";
  {
    RecordFile f(v.PlayerFile, kPlayerRecordLength, kPlaceLoadScoreList);
    v.ScoreList.reserve(static_cast<size_t>(f.Count()));
    f.Scan([&](int64_t, std::string_view record) {
      PlayerFields r = PlayerFieldsOf(record);
      if (Upper(Trim(r.OwnerFlag)) == "Y") return true;  // the Owner has a line of its own
      v.ScoreList.push_back(ScoreRow(r));
      v.ScoresFound = "Y";
      return true;
    });
  }
  if (v.ScoresFound == "Y") SortScoreList(v.ScoreList);
  if (v.QuietLoad != "Y" && v.ScoresFound == "N") ShowNoScores(v.door);
}

// Gaps 2^k - 1 from the largest below the count down to 1 (0 for a single row, which then
// only meets itself), each repeated until a pass swaps nothing. Equal scores are never
// swapped with each other, so their order is the one these passes leave; SortChains gives
// each gap's result directly. The rows are sorted as numbers standing for them and moved
// once at the end.
void SortScoreList(std::vector<std::string>& rows) {
  const size_t n = rows.size();
  std::vector<Keyed> keyed(n);
  for (size_t i = 0; i < n; ++i) keyed[i] = {RowValue(rows[i]), i};
  size_t gap = 1;
  while (n >= gap) gap *= 2;
  while (gap > 1) {
    gap = (gap - 1) / 2;
    if (gap > 0) SortChains(keyed, gap);
  }
  std::vector<std::string> sorted;
  sorted.reserve(n);
  for (const Keyed& k : keyed) sorted.push_back(std::move(rows[k.row]));
  rows = std::move(sorted);
}

void ShowScoreList(Visit& v) {
  Door& d = v.door;
  ClearScreen(d, 0);
  PrintAt(d, "H i g h   S c o r e s", kScoreListFg, 0, 0, 0, kScoreTitleRow, kScoreTitleCol, 1, 0,
          0, 0);
  PrintAt(d, "Name                     Title              Points  Per. Score   Last Played",
          kScoreHeadingFg, 0, 0, 0, kScoreHeadingRow, kScoreListCol, 1, 0, 0, 0);
  auto draw = [&](size_t i, int row) {
    PrintAt(d, v.ScoreList[i], kScoreListFg, 0, 0, 0, row, kScoreListCol, 1, 0, 0, 0);
  };
  auto blank = [&](int row) {
    PrintAt(d, std::string(kRowWidth, ' '), kScoreListFg, 0, 0, 0, row, kScoreListCol, 1, 0, 0, 0);
  };
  if (ShowPages(d, v.ScoreList.size(), kScoreBand, draw, blank)) PauseForEnter(d);
}

}  // namespace fm

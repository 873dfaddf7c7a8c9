// The ladder of titles by score, and what a change of title says on the board.
#include "game/title_ladder.h"

#include <array>

#include "base/text.h"
#include "door/door.h"
#include "game/ownership.h"
#include "game/visit_state.h"
#include "screens/places.h"

namespace fm {

namespace {

struct Rung {
  std::string_view title;
  int32_t top;  // highest score of the band, inclusive
};

// Ranks 1 to 8 in order; anything above the last top is the top band.
constexpr std::array<Rung, 8> kLadder = {{
    {"Water Person      ", 3000},
    {"Towel Person      ", 7000},
    {"Rookie            ", 10000},
    {"Second String     ", 15000},
    {"First String      ", 20000},
    {"Quarterback       ", 25000},
    {"Coach             ", 30000},
    {"Manager           ", 40000},
}};
constexpr int kGeneralManagerRank = 9;
constexpr int kOwnerRank = 10;

// The names a stored title may hold, rank 1 to 10.
constexpr std::array<std::string_view, 10> kTitleNames = {
    "Water Person", "Towel Person", "Rookie",  "Second String",   "First String",
    "Quarterback",  "Coach",        "Manager", "General Manager", "Owner"};

constexpr int kMessagePause = 2;
constexpr std::string_view kMovedUp = "Congratulations!  You moved up in title.";
constexpr std::string_view kDemoted = "Sorry!  You are demoted in title.";

// Shows a message on the board's message row for a moment, then blanks it.
void FlashMessage(Visit& v, std::string_view text, int col) {
  PrintAt(v.door, text, {.fg = kBoardMessageFg, .bg = kBoardFieldBg},
          {.row = kBoardMessageRow, .col = col, .newline = true});
  Pause(v.door, kMessagePause);
  PrintAt(v.door, std::string(text.size(), ' '), {.fg = kBoardMessageFg, .bg = kBoardFieldBg},
          {.row = kBoardMessageRow, .col = col, .newline = true});
}

bool SameTitle(std::string_view a, std::string_view b) {
  return Upper(Trim(a)) == Upper(Trim(b));
}

}  // namespace

bool IsOwnerTitle(std::string_view title) {
  return Upper(Trim(title)) == "OWNER";
}

TitleBand BandOfScore(int32_t score) {
  for (size_t i = 0; i < kLadder.size(); ++i)
    if (score <= kLadder[i].top) return {std::string(kLadder[i].title), static_cast<int>(i) + 1};
  return {std::string(kGeneralManagerTitle), kGeneralManagerRank};
}

void InitTitleRank(Visit& v) {
  std::string title = Trim(v.player.Title);
  for (size_t i = 0; i < kTitleNames.size(); ++i) {
    if (title == kTitleNames[i]) {
      v.TitleRank = static_cast<int16_t>(i + 1);
      return;
    }
  }
}

void UpdateTitle(Visit& v) {
  int old_rank = v.TitleRank;
  v.TookOver = "N";

  TitleBand band = BandOfScore(v.player.Score);
  bool general_manager = false;
  if (band.rank == kGeneralManagerRank) {
    if (IsOwnerTitle(v.player.Title)) {
      band = {std::string(kOwnerTitle), kOwnerRank};
    } else {
      general_manager = true;
    }
  }
  v.TitleRank = static_cast<int16_t>(band.rank);

  if (!SameTitle(band.title, v.player.Title)) {
    if (band.rank > old_rank) {
      FlashMessage(v, kMovedUp, kBoardMovedUpCol);
    } else if (band.rank < old_rank) {
      FlashMessage(v, kDemoted, kBoardDemotedCol);
      if (IsOwnerTitle(v.player.Title)) {
        RunOwnerFall(v);
        band.title = std::string(kRookieTitle);
      }
    }
    v.player.Title = band.title;
  }

  if (general_manager) {
    CheckTakeover(v);
    if (v.TookOver == "N") v.player.Title = std::string(kGeneralManagerTitle);
  }
}

}  // namespace fm

// The ladder of titles by score, and the change a new score makes.
#include "game/title_ladder.h"

#include <array>

#include "base/text.h"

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

int TitleRankOf(std::string_view title, int fallback) {
  const std::string trimmed = Trim(title);
  for (size_t i = 0; i < kTitleNames.size(); ++i)
    if (trimmed == kTitleNames[i]) return static_cast<int>(i) + 1;
  return fallback;
}

TitleChange DecideTitle(int old_rank, std::string_view title, int32_t score) {
  TitleBand band = BandOfScore(score);
  const bool owner = IsOwnerTitle(title);
  bool takeover_due = false;
  if (band.rank == kGeneralManagerRank) {
    if (owner) {
      band = {std::string(kOwnerTitle), kOwnerRank};
    } else {
      takeover_due = true;
    }
  }
  TitleChange c{std::string(title), band.rank, TitleMove::kSame, false, takeover_due};
  if (SameTitle(band.title, title)) return c;
  c.title = band.title;
  if (band.rank > old_rank) c.move = TitleMove::kUp;
  if (band.rank < old_rank) {
    c.move = TitleMove::kDown;
    c.owner_falls = owner;
    if (owner) c.title = std::string(kRookieTitle);
  }
  return c;
}

}  // namespace fm

// The title ladder: ten football titles by score, and what a new score does to a title.
#ifndef FIELDMARK_GAME_TITLE_LADDER_H_
#define FIELDMARK_GAME_TITLE_LADDER_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

// The titles that other units set directly, padded to the 18 characters of the field.
inline constexpr std::string_view kOwnerTitle = "Owner             ";
inline constexpr std::string_view kGeneralManagerTitle = "General Manager   ";
inline constexpr std::string_view kRookieTitle = "Rookie            ";

// A title is Owner when, trimmed and upper-cased, it reads "OWNER".
bool IsOwnerTitle(std::string_view title);

// The title text (18 characters, padded) and rank (1-8) of a score below the top band;
// for the top band, "General Manager   " and 9.
struct TitleBand {
  std::string title;
  int rank;
};
TitleBand BandOfScore(int32_t score);

// The rank (1-10) of a stored title, or fallback when it names none.
int TitleRankOf(std::string_view title, int fallback);

// What a new score does to the caller's title. The top band is General Manager, or Owner for
// the Owner; falling from it the Owner becomes a Rookie, and anyone else reaching it is
// measured against the Owner (the takeover test, which may give the Owner's title instead).
enum class TitleMove { kSame, kUp, kDown };
struct TitleChange {
  std::string title;  // the title after the score: the old text when the title is the same
  int rank;           // its rank
  TitleMove move;     // the message the board shows
  bool owner_falls;   // an Owner out of the top band
  bool takeover_due;  // a non-Owner in the top band
};
TitleChange DecideTitle(int old_rank, std::string_view title, int32_t score);

}  // namespace fm

#endif  // FIELDMARK_GAME_TITLE_LADDER_H_

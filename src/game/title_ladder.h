// The title ladder: ten football titles by score, and the messages of moving up and down.
#ifndef FIELDMARK_GAME_TITLE_LADDER_H_
#define FIELDMARK_GAME_TITLE_LADDER_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

struct Visit;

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

// Sets v.TitleRank from the stored title (unchanged when it matches none).
void InitTitleRank(Visit& v);
// After a new score: the new title, its message on row 18, and in the top band the takeover
// test or the Owner's fall.
void UpdateTitle(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_GAME_TITLE_LADDER_H_

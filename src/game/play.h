// A play: questions on the game board, the caller's answers judged and scored, until the set
// number of questions, M, Q, a takeover or an Owner's fall ends it.
#ifndef FIELDMARK_GAME_PLAY_H_
#define FIELDMARK_GAME_PLAY_H_

#include <cstdint>
#include <string_view>

#include "game/records.h"
#include "game/scoring.h"

namespace fm {

struct Visit;

enum class PlayEnd {
  kBackToMenu,
  kQuit,  // Q: saved; the visit goes on to the quit path
};

// Runs a play granted by the menu, from its start-of-play steps to its end.
PlayEnd RunPlay(Visit& v);
// Judges v.LastAnswer against the question, updates the figures, then the title.
void CheckAnswer(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_GAME_PLAY_H_

#include "game/allowance.h"

#include "base/text.h"

namespace fm {

Allowance DecideAllowance(const AllowanceAsk& ask) {
  // The play is counted on the day of this check, for a new caller too (whose start-up date
  // may already be yesterday's).
  if (Trim(ask.today) != Trim(ask.last_played)) return {.new_day = true};
  if (ask.new_player) return {};
  // At or past the limit: a count above it (a limit lowered since, a damaged record) is no
  // licence to play on.
  const bool player_done =
      !ask.owner && ask.plays_per_day > 0 && ask.plays_today >= ask.plays_per_day;
  const bool owner_done = ask.owner && ask.plays_today >= 1;
  return {.limit_reached = player_done || owner_done};
}

}  // namespace fm

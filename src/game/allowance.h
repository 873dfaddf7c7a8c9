// The daily allowance of plays: whether a caller may start another play today. Pure: what
// the caller's record and SETUP.DAT say in, the decision out.
#ifndef FIELDMARK_GAME_ALLOWANCE_H_
#define FIELDMARK_GAME_ALLOWANCE_H_

#include <cstdint>
#include <string_view>

namespace fm {

struct AllowanceAsk {
  bool new_player = false;  // a new caller is not held back on the day of the first play
  bool owner = false;       // an Owner plays once a day
  std::string_view today;   // MM-DD-YYYY
  std::string_view last_played;
  int16_t plays_today = 0;
  int16_t plays_per_day = 0;  // 0 or less: no limit
};

struct Allowance {
  bool new_day = false;        // the last play was another day: today's count starts at 0
  bool limit_reached = false;  // no further play today
};

Allowance DecideAllowance(const AllowanceAsk& ask);

}  // namespace fm

#endif  // FIELDMARK_GAME_ALLOWANCE_H_

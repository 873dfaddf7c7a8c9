// The takeover test: whether a caller in the top band takes the team from its Owner. Pure:
// the two names and scores in, the decision out.
#ifndef FIELDMARK_GAME_TAKEOVER_H_
#define FIELDMARK_GAME_TAKEOVER_H_

#include <cstdint>
#include <string_view>

namespace fm {

// True when the caller is someone else than the Owner (names as callers' names are made
// safe) and scores more than the Owner's stored score (its leading number).
bool TakesTheTeam(std::string_view caller, int32_t caller_score, std::string_view owner,
                  std::string_view owner_score);

}  // namespace fm

#endif  // FIELDMARK_GAME_TAKEOVER_H_

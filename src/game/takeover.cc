#include "game/takeover.h"

#include "base/text.h"

namespace fm {

bool TakesTheTeam(std::string_view caller, int32_t caller_score, std::string_view owner,
                  std::string_view owner_score) {
  return SafeCallerName(owner) != SafeCallerName(caller) &&
         static_cast<double>(caller_score) > LeadingNumber(owner_score);
}

}  // namespace fm

// Small text checks shared by the sysop tool's commands.
#ifndef FIELDMARK_TOOLS_TOOL_TEXT_H_
#define FIELDMARK_TOOLS_TOOL_TEXT_H_

#include <algorithm>
#include <string_view>

namespace fm::sysop {

// Digits only, at least one.
inline bool IsWholeNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_TOOL_TEXT_H_

// SETUP.DAT, the sysop's settings: seven text lines read from the working directory at
// start-up, and the values derived from them.
#ifndef FIELDMARK_VISIT_SETTINGS_H_
#define FIELDMARK_VISIT_SETTINGS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "game/visit_state.h"

namespace fm {

inline constexpr const char* kSetupFileName = "SETUP.DAT";

// Reads the seven lines (CR LF or LF ends), each cut to 4096 bytes. Throws GameError 53 when
// the file is missing, 62 when it ends before its seventh line, and 75 when it is no regular
// file or larger than 64 KiB.
Settings ReadSettings(const std::string& path);
// The same from the file's bytes (path names the file in the error); throws GameError 62.
Settings ParseSettings(std::string_view bytes, const std::string& path);
// The number in QuestionsPerPlay rounded to a whole number, a half to even; 0 for no number.
int16_t MaxQuestionsOf(std::string_view questions_per_play);
// Builds the data-file names from the trimmed data path.
void BuildFileNames(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_VISIT_SETTINGS_H_

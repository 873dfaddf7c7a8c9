// SETUP.DAT from its bytes: a file of seven lines or more reads, a shorter one is the
// "Input Past End" failure and nothing else, no line keeps its line end, the file written
// back from the lines reads the same, and the data-file names and the question count
// derived from the lines stay sound.
#include <algorithm>

#include "base/errors.h"
#include "base/text.h"
#include "fuzz_check.h"
#include "game/settings.h"
#include "visit/visit_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fm::fuzz::Check;
  std::string_view bytes = fm::fuzz::Bytes(data, size);
  // Seven lines need six line ends with something after the last, or seven line ends.
  size_t ends = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  bool seven = ends >= 7 || (ends == 6 && bytes.back() != '\n');
  fm::Settings s;
  try {
    s = fm::ParseSettings(bytes, "SETUP.DAT");
  } catch (const fm::GameError& e) {
    Check(e.code == fm::kErrInputPastEnd, "a short file is Input Past End");
    Check(!seven, "a file of seven lines reads");
    return 0;
  }
  Check(seven, "a file of fewer than seven lines is refused");
  for (const std::string* line :
       {&s.DataPath, &s.Unused2, &s.AnsiBulletinTarget, &s.AsciiBulletinTarget, &s.PlaysPerDay,
        &s.QuestionsPerPlay, &s.Unused7}) {
    Check(line->find('\n') == std::string::npos, "no line holds a line end");
  }
  Check(fm::ParseSettings(fm::FormatSettings(s), "SETUP.DAT") == s,
        "what the sysop tool writes from them reads back the same");
  int16_t max = fm::MaxQuestionsOf(s.QuestionsPerPlay);
  Check(max == fm::RoundToInt16(fm::LeadingNumber(s.QuestionsPerPlay)), "the question count");
  Check(fm::PlaysPerDayOf(s.PlaysPerDay) == fm::RoundToInt16(fm::LeadingNumber(s.PlaysPerDay)),
        "the daily limit is read as the question count is");
  fm::Door door;
  fm::Visit v(door);
  v.settings = s;
  fm::BuildFileNames(v);
  std::string path = fm::Trim(s.DataPath);
  Check(v.PlayerFile == path + "PLAYERS.DAT" && v.OwnerFile == path + "OWNRLIST.DAT" &&
            v.QuestionFile == path + "FMQUEST1.DAT",
        "the data-file names are the trimmed path and the fixed names");
  return 0;
}

#include "visit/settings.h"

#include <vector>

#include "base/errors.h"
#include "base/outside_file.h"
#include "base/text.h"

namespace fm {

namespace {
constexpr int kPlaceReadSettings = 1109;
// Longer than any path the system takes; what lies beyond it on a line is dropped.
constexpr size_t kMaxLineBytes = 4096;
}  // namespace

Settings ReadSettings(const std::string& path) {
  std::string bytes;
  // Only a small regular file: a FIFO or a device in its place is refused (75) at once.
  if (!ReadSmallFile(path, &bytes, kPlaceReadSettings))
    throw GameError(kPlaceReadSettings, kErrFileNotFound,
                    path + ": " + ErrorText(kErrFileNotFound));
  return ParseSettings(bytes, path);
}

Settings ParseSettings(std::string_view bytes, const std::string& path) {
  // Sysops on Linux edit the file by hand, so a line may end in LF alone.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size() && lines.size() < 7) {
    size_t end = bytes.find('\n', start);
    std::string line(
        bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, kMaxLineBytes));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (lines.size() < 7)
    throw GameError(kPlaceReadSettings, kErrInputPastEnd,
                    path + ": " + ErrorText(kErrInputPastEnd));
  return Settings{lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6]};
}

int16_t MaxQuestionsOf(std::string_view questions_per_play) {
  return RoundToInt16(LeadingNumber(questions_per_play));
}

void BuildFileNames(Visit& v) {
  v.QuestionFile = DataFile(v, "FMQUEST1.DAT");
  v.PlayerFile = DataFile(v, "PLAYERS.DAT");
  v.OwnerFile = DataFile(v, "OWNRLIST.DAT");
}

}  // namespace fm

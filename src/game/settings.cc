#include "game/settings.h"

#include <algorithm>

#include "base/errors.h"
#include "base/text.h"
#include "base/whole_file.h"

namespace fm {

namespace {

constexpr int kPlaceReadSettings = 1109;
// Longer than any path the system takes; what lies beyond it on a line is dropped.
constexpr size_t kMaxLineBytes = 4096;

// The settings in file order.
constexpr std::string Settings::*kSetupLayout[kSetupLineCount] = {&Settings::DataPath,
                                                                  &Settings::Unused2,
                                                                  &Settings::AnsiBulletinTarget,
                                                                  &Settings::AsciiBulletinTarget,
                                                                  &Settings::PlaysPerDay,
                                                                  &Settings::QuestionsPerPlay,
                                                                  &Settings::Unused7};

}  // namespace

std::vector<std::string> SetupLines(std::string_view bytes) {
  // Sysops on Linux edit the file by hand, so a line may end in LF alone.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size() && lines.size() < kSetupLineCount) {
    size_t end = bytes.find('\n', start);
    std::string line(
        bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, kMaxLineBytes));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

void TakeSetupLines(const std::vector<std::string>& lines, Settings* settings) {
  for (size_t i = 0; i < std::min(lines.size(), kSetupLineCount); ++i)
    settings->*kSetupLayout[i] = lines[i];
}

bool ReadSetupLines(const std::string& path, std::vector<std::string>* lines) {
  std::string bytes;
  if (!ReadSmallFile(path, &bytes, kPlaceReadSettings)) return false;
  *lines = SetupLines(bytes);
  return true;
}

Settings ReadSettings(const std::string& path) {
  std::string bytes;
  // Only a small regular file: a FIFO or a device in its place is refused (75) at once.
  if (!ReadSmallFile(path, &bytes, kPlaceReadSettings))
    throw GameError(kPlaceReadSettings, kErrFileNotFound,
                    path + ": " + ErrorText(kErrFileNotFound));
  return ParseSettings(bytes, path);
}

Settings ParseSettings(std::string_view bytes, const std::string& path) {
  std::vector<std::string> lines = SetupLines(bytes);
  if (lines.size() < kSetupLineCount)
    throw GameError(kPlaceReadSettings, kErrInputPastEnd,
                    path + ": " + ErrorText(kErrInputPastEnd));
  Settings s;
  TakeSetupLines(lines, &s);
  return s;
}

std::string FormatSettings(const Settings& settings) {
  std::string out;
  for (std::string Settings::*line : kSetupLayout) out += settings.*line + "\r\n";
  return out;
}

int16_t MaxQuestionsOf(std::string_view questions_per_play) {
  return RoundToInt16(LeadingNumber(questions_per_play));
}

int16_t PlaysPerDayOf(std::string_view plays_per_day) {
  return RoundToInt16(LeadingNumber(plays_per_day));
}

std::string DataFileName(const Settings& settings, std::string_view name) {
  return Trim(settings.DataPath) + std::string(name);
}

}  // namespace fm

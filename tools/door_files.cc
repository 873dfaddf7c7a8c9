#include "tools/door_files.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "base/record_file.h"
#include "base/text.h"
#include "tools/sysop_command.h"

namespace fm::sysop {

namespace {
constexpr int kPlaceSetup = 9002;
constexpr int kSetupLineCount = 7;
}  // namespace

std::string InDoorDir(const std::string& dir, std::string_view path) {
  if (path.starts_with('/') || dir.empty()) return std::string(path);
  return dir + (dir.ends_with('/') ? "" : "/") + std::string(path);
}

bool ReadSetupLines(const std::string& dir, std::vector<std::string>* lines) {
  std::string bytes;
  if (!ReadWholeFile(InDoorDir(dir, kSetupFileName), &bytes, kPlaceSetup)) return false;
  lines->clear();
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines->push_back(line);
    start = end + 1;
  }
  return true;
}

void TakeSetupLines(const std::vector<std::string>& lines, Settings* s) {
  std::string* fields[kSetupLineCount] = {&s->DataPath,
                                          &s->Unused2,
                                          &s->AnsiBulletinTarget,
                                          &s->AsciiBulletinTarget,
                                          &s->PlaysPerDay,
                                          &s->QuestionsPerPlay,
                                          &s->Unused7};
  for (size_t i = 0; i < std::min(lines.size(), size_t{kSetupLineCount}); ++i)
    *fields[i] = lines[i];
}

std::string FormatSetup(const Settings& s) {
  std::string out;
  for (const std::string* line :
       {&s.DataPath, &s.Unused2, &s.AnsiBulletinTarget, &s.AsciiBulletinTarget, &s.PlaysPerDay,
        &s.QuestionsPerPlay, &s.Unused7})
    out += *line + "\r\n";
  return out;
}

std::string DataFilePath(const std::string& dir, const Settings& s, std::string_view name) {
  return InDoorDir(dir, Trim(s.DataPath) + std::string(name));
}

Settings RequireSetup(const std::string& dir) {
  std::vector<std::string> lines;
  if (!ReadSetupLines(dir, &lines))
    throw SysopError("no SETUP.DAT in " + (dir.empty() ? std::string(".") : dir) +
                     "; run fieldmark-sysop setup first");
  Settings s;
  TakeSetupLines(lines, &s);
  return s;
}

void AddDirOption(CLI::App& command, std::string* dir) {
  command.add_option("--dir", *dir, "The door's directory, where SETUP.DAT is (default: here)");
}

}  // namespace fm::sysop

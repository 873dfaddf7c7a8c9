#include "tools/door_files.h"

#include <vector>

#include "tools/sysop_command.h"

namespace fm::sysop {

std::string InDoorDir(const std::string& dir, std::string_view path) {
  if (path.starts_with('/') || dir.empty()) return std::string(path);
  return dir + (dir.ends_with('/') ? "" : "/") + std::string(path);
}

std::string SetupPath(const std::string& dir) {
  return InDoorDir(dir, kSetupFileName);
}

std::string DataFilePath(const std::string& dir, const Settings& s, std::string_view name) {
  return InDoorDir(dir, DataFileName(s, name));
}

Settings RequireSetup(const std::string& dir) {
  std::vector<std::string> lines;
  if (!ReadSetupLines(SetupPath(dir), &lines))
    throw SysopError("no " + std::string(kSetupFileName) + " in " +
                     (dir.empty() ? std::string(".") : dir) + "; run fieldmark-sysop setup first");
  Settings s;
  TakeSetupLines(lines, &s);
  return s;
}

void AddDirOption(CommandLine& command, std::string* dir) {
  command.Option("--dir", dir, "The door's directory, where SETUP.DAT is (default: here)");
}

}  // namespace fm::sysop

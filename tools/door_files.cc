#include "tools/door_files.h"

#include <vector>

#include "tools/sysop_command.h"

namespace fm::sysop {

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

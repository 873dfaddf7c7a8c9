// The door's files as the sysop tool finds them: SETUP.DAT in the door's directory (the
// directory the door runs in) and the data files named by its first line, joined exactly as
// the door joins them (game/settings.h), relative paths taken from the door's directory.
#ifndef FIELDMARK_TOOLS_DOOR_FILES_H_
#define FIELDMARK_TOOLS_DOOR_FILES_H_

#include <string>
#include <string_view>

#include "game/settings.h"
#include "tools/sysop_command.h"

namespace fm::sysop {

// A path as the door would open it: relative paths are taken from the door's directory.
std::string InDoorDir(const std::string& dir, std::string_view path);

// SETUP.DAT's path in the door's directory.
std::string SetupPath(const std::string& dir);

// The path of a data file, for the tool to open.
std::string DataFilePath(const std::string& dir, const Settings& settings, std::string_view name);

// Reads SETUP.DAT or throws SysopError telling the sysop to run setup.
Settings RequireSetup(const std::string& dir);

// Adds --dir (default: the working directory) to a command.
void AddDirOption(CommandLine& command, std::string* dir);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_DOOR_FILES_H_

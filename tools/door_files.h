// The door's files for the sysop tool's commands: the paths of install/door_paths.h, and
// SETUP.DAT read or the sysop told to run setup; --dir names the door's directory.
#ifndef FIELDMARK_TOOLS_DOOR_FILES_H_
#define FIELDMARK_TOOLS_DOOR_FILES_H_

#include <string>

#include "game/settings.h"
#include "install/door_paths.h"
#include "tools/sysop_command.h"

namespace fm::sysop {

// Reads SETUP.DAT or throws SysopError telling the sysop to run setup.
Settings RequireSetup(const std::string& dir);

// Adds --dir (default: the working directory) to a command.
void AddDirOption(CommandLine& command, std::string* dir);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_DOOR_FILES_H_

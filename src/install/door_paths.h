// The door's files as the installation check finds them: SETUP.DAT in the door's directory
// (the directory the door runs in) and the data files named by its first line, joined exactly
// as the door joins them (game/settings.h), relative paths taken from the door's directory.
#ifndef FIELDMARK_INSTALL_DOOR_PATHS_H_
#define FIELDMARK_INSTALL_DOOR_PATHS_H_

#include <string>
#include <string_view>

#include "game/settings.h"

namespace fm {

// A path as the door would open it: relative paths are taken from the door's directory.
std::string InDoorDir(const std::string& dir, std::string_view path);

// SETUP.DAT's path in the door's directory.
std::string SetupPath(const std::string& dir);

// The path of a data file, for the installation check and the sysop tool to open.
std::string DataFilePath(const std::string& dir, const Settings& settings, std::string_view name);

}  // namespace fm

#endif  // FIELDMARK_INSTALL_DOOR_PATHS_H_

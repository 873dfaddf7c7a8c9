// The door's files as the sysop tool finds them: SETUP.DAT in the door's directory (the
// directory the door runs in) and the data files named by its first line, joined exactly as
// the door joins them (the trimmed data path, then the file name, nothing in between).
#ifndef FIELDMARK_TOOLS_DOOR_FILES_H_
#define FIELDMARK_TOOLS_DOOR_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "game/visit_state.h"

namespace CLI {
class App;
}

namespace fm::sysop {

inline constexpr std::string_view kSetupFileName = "SETUP.DAT";

// A path as the door would open it: relative paths are taken from the door's directory.
std::string InDoorDir(const std::string& dir, std::string_view path);

// The lines of SETUP.DAT (CR LF or LF ends); false when the file does not exist.
bool ReadSetupLines(const std::string& dir, std::vector<std::string>* lines);
// The seven lines as Settings; lines past the end of a short file are left as they were.
void TakeSetupLines(const std::vector<std::string>& lines, Settings* settings);
// SETUP.DAT as the door reads it: seven lines, each ended by CR LF.
std::string FormatSetup(const Settings& settings);

// The path of a data file, for the tool to open.
std::string DataFilePath(const std::string& dir, const Settings& settings, std::string_view name);

// Reads SETUP.DAT or throws SysopError telling the sysop to run setup.
Settings RequireSetup(const std::string& dir);

// Adds --dir (default: the working directory) to a command.
void AddDirOption(CLI::App& command, std::string* dir);

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_DOOR_FILES_H_

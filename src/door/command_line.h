// The door's command line: `LOCAL` (the sysop plays at the console), a configuration file,
// or `-D DROPFILE`, with options that override what the drop file says.
#ifndef FIELDMARK_DOOR_COMMAND_LINE_H_
#define FIELDMARK_DOOR_COMMAND_LINE_H_

#include <string>
#include <string_view>

namespace fm {

struct DoorOptions {
  bool help = false;
  bool version = false;
  bool local = false;
  std::string config_path;
  std::string drop_path;  // -D
  int node = -1;          // -N; -1 when not given
  int minutes = -1;       // -T; -1 when not given
  std::string name;       // --name; empty when not given
  int socket = -1;        // --socket; -1 when not given
  bool stdio = false;     // --stdio: standard input/output whatever the drop file names
  bool check = false;     // --check: report what the start would do, and start nothing
  int pause_percent = 100;
};

// Reads argv into *options; false with *error (one line) when the command line is wrong.
bool ParseCommandLine(int argc, const char* const* argv, DoorOptions* options, std::string* error);
// The text --help prints.
std::string UsageText(std::string_view program);

}  // namespace fm

#endif  // FIELDMARK_DOOR_COMMAND_LINE_H_

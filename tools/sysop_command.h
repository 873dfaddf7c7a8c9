// The sysop tool's commands. Each command is one entry of the table in tools/main.cc: it adds
// its options and subcommands to the command line, and the one the sysop chose leaves the
// work to do in *run. A failure the sysop must hear about is thrown as SysopError (one
// message, exit status 1); file failures arrive as GameError.
#ifndef FIELDMARK_TOOLS_SYSOP_COMMAND_H_
#define FIELDMARK_TOOLS_SYSOP_COMMAND_H_

#include <functional>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

namespace fm::sysop {

// The work of the chosen command; returns the exit status.
using SysopRun = std::function<int()>;

struct SysopCommand {
  const char* name;
  const char* summary;
  void (*define)(CLI::App& command, SysopRun* run);
};

struct SysopError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The commands of the table (tools/*_command.cc).
void DefineSetupCommand(CLI::App& command, SysopRun* run);      // setup
void DefineResetCommand(CLI::App& command, SysopRun* run);      // reset
void DefinePlayersCommand(CLI::App& command, SysopRun* run);    // players list | show NAME
void DefineOwnersCommand(CLI::App& command, SysopRun* run);     // owners list
void DefineDoctorCommand(CLI::App& command, SysopRun* run);     // doctor
void DefineQuestionsCommand(CLI::App& command, SysopRun* run);  // questions build | dump | check
void DefineScoresCommand(CLI::App& command, SysopRun* run);     // scores --json | --html

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_SYSOP_COMMAND_H_

// The sysop tool's commands. Each command is one entry of the table in tools/main.cc: it
// describes its options, arguments and subcommands to a CommandLine and names the work to do
// when the sysop chooses it. A failure the sysop must hear about is thrown as SysopError (one
// message, exit status 1); file failures arrive as GameError.
#ifndef FIELDMARK_TOOLS_SYSOP_COMMAND_H_
#define FIELDMARK_TOOLS_SYSOP_COMMAND_H_

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fm::sysop {

// The work of the chosen command; returns the exit status.
using SysopRun = std::function<int()>;

// A command (or subcommand) as it describes itself: each option and argument bound to the
// variable its work reads once the command line is parsed. tools/main.cc implements it on
// CLI11, the one file that includes CLI11: the library costs seconds of compile time in
// every file that does.
class CommandLine {
 public:
  virtual ~CommandLine() = default;
  // --name VALUE.
  virtual void Option(std::string_view name, std::string* value, std::string_view help) = 0;
  // --name VALUE, a value given (even an empty one) told apart from none.
  virtual void Option(std::string_view name, std::optional<std::string>* value,
                      std::string_view help) = 0;
  // --name alone.
  virtual void Flag(std::string_view name, bool* value, std::string_view help) = 0;
  // Two flags declared before, of which the sysop gives exactly one.
  virtual void OneOf(std::string_view flag, std::string_view other) = 0;
  // A value the sysop must give, in the order the arguments are declared.
  virtual void Argument(std::string_view name, std::string* value, std::string_view help) = 0;
  // A subcommand; a command with subcommands needs one of them.
  virtual CommandLine& Subcommand(std::string_view name, std::string_view summary) = 0;
  // The work when the sysop chose this command.
  virtual void Runs(SysopRun work) = 0;
};

struct SysopCommand {
  const char* name;
  const char* summary;
  void (*define)(CommandLine& command);
};

struct SysopError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The commands of the table (tools/*_command.cc).
void DefineSetupCommand(CommandLine& command);      // setup
void DefineResetCommand(CommandLine& command);      // reset
void DefinePlayersCommand(CommandLine& command);    // players list | show NAME
void DefineOwnersCommand(CommandLine& command);     // owners list
void DefineDoctorCommand(CommandLine& command);     // doctor
void DefineQuestionsCommand(CommandLine& command);  // questions build | dump | check
void DefineScoresCommand(CommandLine& command);     // scores --json | --html
void DefineShareTestCommand(CommandLine& command);  // share-test --dir DATA

}  // namespace fm::sysop

#endif  // FIELDMARK_TOOLS_SYSOP_COMMAND_H_

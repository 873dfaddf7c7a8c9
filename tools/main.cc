// fieldmark-sysop: the sysop's tool for the door's files.
#include <CLI/CLI.hpp>
#include <iostream>

#include "base/errors.h"
#include "tools/sysop_command.h"

namespace {

using fm::sysop::SysopCommand;

constexpr SysopCommand kCommands[] = {
    {"setup", "Write SETUP.DAT, the door's settings", fm::sysop::DefineSetupCommand},
    {"doctor", "Check an installation the way the door will use it",
     fm::sysop::DefineDoctorCommand},
    {"players", "Look at the records of PLAYERS.DAT", fm::sysop::DefinePlayersCommand},
    {"owners", "Look at the tenures of OWNRLIST.DAT", fm::sysop::DefineOwnersCommand},
    {"reset", "Reset the scores: empty PLAYERS.DAT and OWNRLIST.DAT, keeping copies",
     fm::sysop::DefineResetCommand},
    {"questions", "Build, dump and check the question bank", fm::sysop::DefineQuestionsCommand},
    {"scores", "The high scores and the Owner history for a web site, as JSON or HTML",
     fm::sysop::DefineScoresCommand},
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The sysop's tool for the Fieldmark door", "fieldmark-sysop"};
  app.require_subcommand(1);
  fm::sysop::SysopRun run;
  for (const SysopCommand& c : kCommands) c.define(*app.add_subcommand(c.name, c.summary), &run);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help is a ParseError that exits 0; any other is a command line not understood, which
    // has status 2 as for the door, whatever number CLI11 gives it.
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    return run ? run() : 0;
  } catch (const fm::sysop::SysopError& e) {
    std::cerr << "fieldmark-sysop: " << e.what() << "\n";
  } catch (const fm::GameError& e) {
    std::cerr << "fieldmark-sysop: " << e.what() << "\n";
  }
  return 1;
}

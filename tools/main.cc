// fieldmark-sysop: the sysop's tool for the door's files.
#include <CLI/CLI.hpp>
#include <iostream>

#include "door/errors.h"
#include "tools/sysop_command.h"

namespace {

using fm::sysop::SysopCommand;

constexpr SysopCommand kCommands[] = {
    {"questions", "Build, dump and check the question bank", fm::sysop::DefineQuestionsCommand},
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
    return app.exit(e);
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

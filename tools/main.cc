// fieldmark-sysop: the sysop's tool for the door's files. The only file that includes CLI11:
// the commands describe themselves to a CommandLine, which this file builds on CLI11.
#include <CLI/CLI.hpp>
#include <deque>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/file_lock.h"
#include "tools/sysop_command.h"

namespace {

using fm::sysop::CommandLine;
using fm::sysop::SysopCommand;
using fm::sysop::SysopRun;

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
    {"share-test", "Whether a folder shared by several hosts keeps the door's data right",
     fm::sysop::DefineShareTestCommand},
};

// A CommandLine on one CLI::App. When the sysop chose the command, its callback checks the
// one-of pairs and leaves the work in *chosen. The commands live as long as the parse.
class CliCommand : public CommandLine {
 public:
  CliCommand(CLI::App* app, SysopRun* chosen, std::deque<CliCommand>* all)
      : app_(app), chosen_(chosen), all_(all) {
    app_->callback([this] {
      for (const auto& [a, b] : one_of_)
        if (a->count() == 0 && b->count() == 0)
          throw CLI::RequiredError(a->get_name() + " or " + b->get_name());
      if (work_) *chosen_ = work_;
    });
  }

  void Option(std::string_view name, std::string* value, std::string_view help) override {
    Keep(name, app_->add_option(std::string(name), *value, std::string(help)));
  }
  void Option(std::string_view name, std::optional<std::string>* value,
              std::string_view help) override {
    Keep(name, app_->add_option(std::string(name), *value, std::string(help)));
  }
  void Flag(std::string_view name, bool* value, std::string_view help) override {
    Keep(name, app_->add_flag(std::string(name), *value, std::string(help)));
  }
  void OneOf(std::string_view flag, std::string_view other) override {
    CLI::Option* a = options_.at(std::string(flag));
    CLI::Option* b = options_.at(std::string(other));
    a->excludes(b);
    one_of_.emplace_back(a, b);
  }
  void Argument(std::string_view name, std::string* value, std::string_view help) override {
    app_->add_option(std::string(name), *value, std::string(help))->required();
  }
  CommandLine& Subcommand(std::string_view name, std::string_view summary) override {
    app_->require_subcommand(1);
    return all_->emplace_back(app_->add_subcommand(std::string(name), std::string(summary)),
                              chosen_, all_);
  }
  void Runs(SysopRun work) override { work_ = std::move(work); }

 private:
  void Keep(std::string_view name, CLI::Option* option) { options_[std::string(name)] = option; }

  CLI::App* app_;
  SysopRun* chosen_;
  std::deque<CliCommand>* all_;
  std::map<std::string, CLI::Option*> options_;
  std::vector<std::pair<CLI::Option*, CLI::Option*>> one_of_;
  SysopRun work_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"The sysop's tool for the Fieldmark door", "fieldmark-sysop"};
  app.require_subcommand(1);
  SysopRun run;
  std::deque<CliCommand> commands;  // a deque keeps each command where it is as it grows
  for (const SysopCommand& c : kCommands)
    c.define(commands.emplace_back(app.add_subcommand(c.name, c.summary), &run, &commands));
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
  } catch (const fm::LockHeldError& e) {
    std::cerr << "fieldmark-sysop: a door holds " << e.path << "; try again\n";
  } catch (const fm::GameError& e) {
    std::cerr << "fieldmark-sysop: " << e.what() << "\n";
  }
  return 1;
}

// scores: the high-score table and the Owner history for the BBS's web site, as JSON or as
// one HTML page, printed or written whole to a file (from cron or a BBS event while nodes
// play: the files are read under the door's own locks and the page is replaced atomically).
#include <iostream>
#include <memory>

#include "base/whole_file.h"
#include "tools/door_files.h"
#include "tools/score_formats.h"
#include "tools/score_table.h"
#include "tools/sysop_command.h"

namespace fm::sysop {

namespace {

constexpr int kPlaceScoresOut = 9008;

struct ScoresOptions {
  std::string dir;
  bool json = false;
  bool html = false;
  std::string out;  // empty: standard output
};

int RunScores(const ScoresOptions& o) {
  ScoreTable table = ReadScoreTable(o.dir, RequireSetup(o.dir));
  std::string text = o.json ? ScoresJson(table) : ScoresHtml(table);
  if (o.out.empty()) {
    std::cout << text << std::flush;
    return 0;
  }
  WriteFileAtomically(o.out, text, kPlaceScoresOut, kPublishedMode);
  return 0;
}

}  // namespace

void DefineScoresCommand(CommandLine& command) {
  auto o = std::make_shared<ScoresOptions>();
  AddDirOption(command, &o->dir);
  command.Flag("--json", &o->json, "Every player in the door's order and every Owner, as JSON");
  command.Flag("--html", &o->html,
               "One web page of the top 15 and the Owner history, like the bulletin");
  command.OneOf("--json", "--html");
  command.Option("--out", &o->out, "The file to write, replaced whole (default: standard output)");
  command.Runs([=] { return RunScores(*o); });
}

}  // namespace fm::sysop

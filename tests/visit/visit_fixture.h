// A visit on a scripted line in a temporary working directory, for the visit's tests.
#ifndef FIELDMARK_TESTS_VISIT_VISIT_FIXTURE_H_
#define FIELDMARK_TESTS_VISIT_VISIT_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>

#include "game/settings.h"
#include "support/fake_line.h"
#include "support/temp_dir.h"
#include "visit/visit_state.h"

namespace fm::test {

class VisitTest : public ::testing::Test {
 protected:
  VisitTest() { f.door.log_path = dir.File("fieldmark.log"); }

  // SETUP.DAT with CR LF line ends, the data files in the working directory.
  void WriteSetup(const std::string& plays = "3", const std::string& questions = "10") {
    dir.Write("SETUP.DAT", "\r\n\r\n\r\n\r\n" + plays + "\r\n" + questions + "\r\n\r\n");
  }
  // The visit's settings as start-up would leave them.
  void UseSettings(const std::string& plays, const std::string& questions) {
    v.settings.PlaysPerDay = plays;
    v.MaxPlaysPerDay = PlaysPerDayOf(plays);
    v.settings.QuestionsPerPlay = questions;
    v.PlayerFile = dir.File("PLAYERS.DAT");
    v.QuestionFile = dir.File("FMQUEST1.DAT");
    v.OwnerFile = dir.File("OWNRLIST.DAT");
  }
  std::string Row(int r) { return f.line.screen.Row(r); }

  TempDir dir;
  ScopedChdir cd{dir.path()};
  FakeDoor f;
  Visit v{f.door};
};

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_VISIT_VISIT_FIXTURE_H_

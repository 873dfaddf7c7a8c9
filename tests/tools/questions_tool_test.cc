// The questions commands as a sysop runs them: the real tool, its exit status and output.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

test::ProgramRun Sysop(const test::TempDir& dir, const std::string& args) {
  return test::RunProgram(FIELDMARK_SYSOP_BINARY, args, dir.path());
}

const char kSource[] =
    "[2]\n"
    "Q: In which city did Jesse Owens win four\n"
    "Q: gold medals in 1936?\n"
    "A: Berlin\n"
    "B: Munich\n"
    "C: Paris\n"
    "D: Amsterdam\n"
    "Right: A\n"
    "\n"
    "[1]\n"
    "Q: Which country won the first FIFA World Cup?\n"
    "A: Brazil\n"
    "B: Italy\n"
    "C: Uruguay\n"
    "D: Argentina\n"
    "Right: C\n";

TEST(QuestionsToolTest, BuildThenDumpGivesTheSourceBack) {
  test::TempDir dir;
  dir.Write("q.txt", kSource);
  test::ProgramRun build = Sysop(dir, "questions build q.txt FMQUEST1.DAT");
  EXPECT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.out, "FMQUEST1.DAT: 2 questions\n");
  EXPECT_NE(build.err.find("warning: no question numbered 3-306"), std::string::npos);
  EXPECT_EQ(dir.Read("FMQUEST1.DAT").size(), 2u * 246u);
  test::ProgramRun dump = Sysop(dir, "questions dump FMQUEST1.DAT");
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out, kSource);
}

TEST(QuestionsToolTest, BuildRefusesASourceWithErrors) {
  test::TempDir dir;
  std::string bad = kSource;
  bad.replace(bad.find("Right: C"), 8, "Right: F");
  bad.replace(bad.find("D: Amsterdam\n"), 13, "");
  dir.Write("q.txt", bad);
  dir.Write("FMQUEST1.DAT", "the old bank");
  test::ProgramRun build = Sysop(dir, "questions build q.txt FMQUEST1.DAT");
  EXPECT_EQ(build.status, 1);
  EXPECT_NE(build.err.find("q.txt:1: error: choice D is missing\n"), std::string::npos)
      << build.err;
  EXPECT_NE(build.err.find("q.txt:15: error: the right letter must be"), std::string::npos)
      << build.err;
  EXPECT_NE(build.err.find("build refused: 2 error(s)"), std::string::npos) << build.err;
  EXPECT_EQ(dir.Read("FMQUEST1.DAT"), "the old bank");
}

TEST(QuestionsToolTest, CheckTellsSourcesAndBanksApart) {
  test::TempDir dir;
  dir.Write("q.txt", std::string("# a comment first\n") + kSource);
  ASSERT_EQ(Sysop(dir, "questions build q.txt bank.dat").status, 0);
  test::ProgramRun source = Sysop(dir, "questions check q.txt");
  EXPECT_EQ(source.status, 0) << "missing numbers are only a warning";
  EXPECT_EQ(source.out, "q.txt: source of 2 questions, 0 error(s), 1 warning(s)\n");
  test::ProgramRun bank = Sysop(dir, "questions check bank.dat");
  EXPECT_EQ(bank.status, 0);
  EXPECT_EQ(bank.out, "bank.dat: bank of 2 questions, 0 error(s), 1 warning(s)\n");

  std::string bytes = dir.Read("bank.dat");
  dir.Write("broken.dat", bytes + bytes.substr(0, 246) + bytes.substr(0, 10));
  test::ProgramRun broken = Sysop(dir, "questions check broken.dat");
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("broken.dat: error: 10 bytes after the last whole record"),
            std::string::npos)
      << broken.err;
  EXPECT_NE(broken.err.find("broken.dat: record 3: error: question number 2 is already used"),
            std::string::npos)
      << broken.err;
}

TEST(QuestionsToolTest, CheckWarnsAboutWordingAndStillPasses) {
  test::TempDir dir;
  // 1 names the answer of 2; 3 breaks its lines inside a name; 4 ends with an article only
  // one choice fits; 5 gives its right letter in lower case.
  dir.Write("faults.txt",
            "[1]\nQ: In 1984, Walter Payton passed which player's\nQ: career rushing record?\n"
            "A: Jim Brown\nB: O.J. Simpson\nC: Jim Taylor\nD: Franco Harris\nRight: A\n\n"
            "[2]\nQ: In 2002, Emmitt Smith broke which player's\nQ: career rushing record?\n"
            "A: Barry Sanders\nB: Eric Dickerson\nC: Jim Brown\nD: Walter Payton\nRight: D\n\n"
            "[3]\nQ: Nick Faldo overcame a six-shot deficit to beat Greg\n"
            "Q: Norman at which 1996 major?\nA: U.S. Open\nB: The Masters\n"
            "C: The Open Championship\nD: PGA Championship\nRight: B\n\n"
            "[4]\nQ: When a quarterback changes the play at the line of\n"
            "Q: scrimmage by calling new signals, it is called an?\n"
            "A: Blitz\nB: Huddle\nC: Audible\nD: Sneak\nRight: C\n\n"
            "[5]\nQ: In which city did Jesse Owens win four\nQ: gold medals in 1936?\n"
            "A: Munich\nB: Berlin\nC: Paris\nD: Amsterdam\nRight: b\n");
  test::ProgramRun faults = Sysop(dir, "questions check faults.txt");
  EXPECT_EQ(faults.status, 0) << "warnings only";
  EXPECT_EQ(faults.out, "faults.txt: source of 5 questions, 0 error(s), 5 warning(s)\n");
  const char* expected[] = {
      "faults.txt:1: warning: question 1 names \"Walter Payton\", the right answer of question 2",
      "faults.txt:19: warning: question 3: the line break splits \"Greg Norman\"; break before "
      "\"Greg\": \"Nick Faldo overcame a six-shot deficit to beat\" / \"Greg Norman at which 1996 "
      "major?\"\n",
      "faults.txt:28: warning: question 4 ends with \"an?\", which fits only choice C",
      "faults.txt:44: warning: the right letter \"b\" is in lower case",
      "faults.txt: warning: no question numbered 6-306",
  };
  for (const char* warning : expected)
    EXPECT_NE(faults.err.find(warning), std::string::npos) << warning << "\n" << faults.err;

  dir.Write("clean.txt", kSource);
  test::ProgramRun clean = Sysop(dir, "questions check clean.txt");
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.err, "clean.txt: warning: no question numbered 3-306 (the door skips them)\n");
}

TEST(QuestionsToolTest, TheDumpOfABankWithALowerCaseLetterBuildsTheSameBank) {
  test::TempDir dir;
  std::string source = kSource;
  source.replace(source.find("Right: A"), 8, "Right: a");
  dir.Write("q.txt", source);
  ASSERT_EQ(Sysop(dir, "questions build q.txt FMQUEST1.DAT").status, 0);
  test::ProgramRun check = Sysop(dir, "questions check FMQUEST1.DAT");
  EXPECT_EQ(check.status, 0);
  EXPECT_NE(check.err.find("FMQUEST1.DAT: record 1: warning: the right letter \"a\" is in lower"),
            std::string::npos)
      << check.err;
  test::ProgramRun dump = Sysop(dir, "questions dump FMQUEST1.DAT");
  EXPECT_EQ(dump.out, source);
  dir.Write("dumped.txt", dump.out);
  ASSERT_EQ(Sysop(dir, "questions build dumped.txt again.dat").status, 0);
  EXPECT_EQ(dir.Read("again.dat"), dir.Read("FMQUEST1.DAT"));
}

TEST(QuestionsToolTest, RefusesWhatItCannotDo) {
  test::TempDir dir;
  struct Case {
    const char* args;
    const char* err;  // part of the message
  };
  const Case cases[] = {
      {"questions check nowhere.txt", "fieldmark-sysop: nowhere.txt: no such file"},
      {"questions build nowhere.txt out.dat", "fieldmark-sysop: nowhere.txt: no such file"},
      {"questions build", "SOURCE is required"},
      {"questions", "A subcommand is required"},
      {"questions shuffle x", "A subcommand is required"},
      {"", "A subcommand is required"},
  };
  for (const Case& c : cases) {
    test::ProgramRun r = Sysop(dir, c.args);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE((r.err + r.out).find(c.err), std::string::npos) << c.args << ": " << r.err;
  }
  EXPECT_FALSE(dir.Exists("out.dat"));
  test::ProgramRun help = Sysop(dir, "questions check --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: fieldmark-sysop questions check"), std::string::npos);
}

}  // namespace
}  // namespace fm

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
    "Q: In which city did Jesse Owens win four gold\n"
    "Q: medals in 1936?\n"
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

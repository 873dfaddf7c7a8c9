// Runs a program of the project as a sysop or a BBS would: in a directory, with text on its
// standard input, and collects its exit status and what it wrote.
#ifndef FIELDMARK_TESTS_SUPPORT_RUN_PROGRAM_H_
#define FIELDMARK_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <string>

namespace fm::test {

struct ProgramRun {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out, err;
};

// Runs binary with args (already quoted for the shell) in dir, feeding input.
ProgramRun RunProgram(const std::string& binary, const std::string& args, const std::string& dir,
                      const std::string& input = "");

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_RUN_PROGRAM_H_

#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace fm::test {

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ProgramRun RunProgram(const std::string& binary, const std::string& args, const std::string& dir,
                      const std::string& input) {
  char pattern[] = "/tmp/fm-run-XXXXXX";
  ProgramRun r;
  if (mkdtemp(pattern) == nullptr) return r;
  const std::string scratch = pattern;
  std::ofstream(scratch + "/in", std::ios::binary) << input;
  std::string command = "cd '" + dir + "' && '" + binary + "' " + args + " <'" + scratch +
                        "/in' >'" + scratch + "/out' 2>'" + scratch + "/err'";
  int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(scratch + "/out");
  r.err = Slurp(scratch + "/err");
  for (const char* name : {"/in", "/out", "/err"}) unlink((scratch + name).c_str());
  rmdir(scratch.c_str());
  return r;
}

}  // namespace fm::test

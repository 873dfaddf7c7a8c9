// Plays a scripted visit through a program on a pseudo-terminal, for whole-process figures
// (scripts/bench.sh runs the door under /usr/bin/time this way). The ANSI probe is answered
// at once; each -e waits for bytes to appear after what the previous -e matched, each -s
// types keys (\r, \e, \xNN and \\ are understood).
//
//   fieldmark_pty_drive -C DIR -e 'Press (ENTER)' -s '\r' -e 'Enter your' -s Q -- PROGRAM ARGS
//
// Exits with the program's status, or 124 when an expected text did not come in time.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pty_session.h"

namespace {

constexpr int kStepTimeoutMs = 30'000;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unescape(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != '\\' || p[1] == '\0') {
      out += *p;
      continue;
    }
    ++p;
    if (*p == 'r') {
      out += '\r';
    } else if (*p == 'n') {
      out += '\n';
    } else if (*p == 'e') {
      out += '\x1b';
    } else if (*p == 'x' && HexDigit(p[1]) >= 0 && HexDigit(p[2]) >= 0) {
      out += static_cast<char>(HexDigit(p[1]) * 16 + HexDigit(p[2]));
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

struct Step {
  bool expect;
  std::string bytes;
};

}  // namespace

int main(int argc, char** argv) {
  std::string cwd;
  std::vector<Step> steps;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (i + 1 >= argc) break;
    if (std::strcmp(argv[i], "-C") == 0)
      cwd = argv[++i];
    else if (std::strcmp(argv[i], "-e") == 0)
      steps.push_back({true, Unescape(argv[++i])});
    else if (std::strcmp(argv[i], "-s") == 0)
      steps.push_back({false, Unescape(argv[++i])});
    else
      break;
  }
  if (i + 1 >= argc || std::strcmp(argv[i], "--") != 0) {
    std::fprintf(stderr, "usage: %s [-C DIR] [-e TEXT | -s KEYS]... -- PROGRAM [ARGS]\n", argv[0]);
    return 2;
  }
  std::vector<std::string> program(argv + i + 1, argv + argc);
  fm::bench::Instant started;
  auto s = fm::bench::PtySession::Start(program, cwd, &started);
  size_t from = 0;
  for (const Step& step : steps) {
    if (!step.expect) {
      s->Send(step.bytes);
      continue;
    }
    if (!s->ReadUntil(step.bytes, from, kStepTimeoutMs)) {
      std::fprintf(stderr, "%s: \"%s\" did not come\n", argv[0], step.bytes.c_str());
      return 124;
    }
    from = s->output.find(step.bytes, from) + step.bytes.size();
  }
  int status = s->WaitExit(kStepTimeoutMs);
  return status < 0 ? 124 : status;
}

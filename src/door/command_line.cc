#include "door/command_line.h"

#include <vector>

#include "base/text.h"
#include "door/door_config.h"

namespace fm {

namespace {

// Options that take a value, and where it goes.
struct ValueOption {
  std::string_view name;
  std::string_view what;  // for messages
  int lo, hi;             // number range; lo > hi for text
};

constexpr ValueOption kValueOptions[] = {
    {"-D", "a drop file", 1, 0},
    {"-N", "a node number", 0, 65535},
    {"-T", "minutes", 0, 100000},
    {"--name", "a name", 1, 0},
    {"--socket", "a descriptor", 0, 65535},
    {"--pause-percent", "a percentage", 0, 1000},
};

void Store(DoorOptions* o, std::string_view name, std::string_view text, int number) {
  if (name == "-D")
    o->drop_path = text;
  else if (name == "-N")
    o->node = number;
  else if (name == "-T")
    o->minutes = number;
  else if (name == "--name")
    o->name = text;
  else if (name == "--socket")
    o->socket = number;
  else
    o->pause_percent = number;
}

const ValueOption* FindValueOption(std::string_view name) {
  for (const ValueOption& v : kValueOptions)
    if (v.name == name) return &v;
  return nullptr;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, DoorOptions* o, std::string* error) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool has_value = false;
    size_t eq = arg.find('=');
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      has_value = true;
    }
    if (arg == "--help" || arg == "-h") {
      o->help = true;
    } else if (arg == "--version") {
      o->version = true;
    } else if (arg == "-L" || arg == "--local") {
      o->local = true;
    } else if (arg == "--stdio") {
      o->stdio = true;
    } else if (arg == "--check") {
      o->check = true;
    } else if (const ValueOption* v = FindValueOption(arg)) {
      if (!has_value) {
        if (i + 1 >= argc) {
          *error = arg + " needs " + std::string(v->what);
          return false;
        }
        value = argv[++i];
      }
      int number = 0;
      bool numeric = v->lo <= v->hi;
      if (numeric && !ReadWholeNumber(value, v->lo, v->hi, &number)) {
        *error = arg + " needs " + std::string(v->what) + ", not \"" + value + "\"";
        return false;
      }
      if (!numeric && Trim(value).empty()) {
        *error = arg + " needs " + std::string(v->what);
        return false;
      }
      Store(o, arg, value, number);
    } else if (arg.size() > 1 && arg[0] == '-') {
      *error = "unknown option " + arg;
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (o->help || o->version) return true;
  if (positional.size() > 1) {
    *error = "one configuration file or LOCAL, not " + std::to_string(positional.size());
    return false;
  }
  if (!positional.empty()) {
    if (Upper(positional[0]) == "LOCAL")
      o->local = true;
    else
      o->config_path = positional[0];
  }
  if (o->local && (!o->config_path.empty() || !o->drop_path.empty() || o->socket >= 0)) {
    *error = "LOCAL takes no configuration file, drop file or socket";
    return false;
  }
  if (o->check && o->local) {
    *error = "--check checks a BBS's start: give -D DROPFILE or a configuration file";
    return false;
  }
  if (o->stdio && o->socket >= 0) {
    *error = "--stdio and --socket name two different lines";
    return false;
  }
  if (!o->local && o->config_path.empty() && o->drop_path.empty()) {
    *error = "give LOCAL, a configuration file or -D DROPFILE";
    return false;
  }
  return true;
}

std::string UsageText(std::string_view program) {
  std::string p(program);
  return "Usage: " + p + " LOCAL                   the sysop plays at the console\n" + "       " +
         p + " CONFIGFILE [options]   started by the BBS, with a configuration file\n" + "       " +
         p + " -D DROPFILE [options]  started by the BBS, with its drop file\n" +
         "\n"
         "Options:\n"
         "  -D DROPFILE        the drop file the BBS wrote (DOOR32.SYS, DOOR.SYS, DORINFOx.DEF "
         "...)\n"
         "  -N NODE            the node number, over what the drop file says\n"
         "  -T MINUTES         the caller's minutes left, over what the drop file says\n"
         "  --name NAME        the caller's name, over what the drop file says\n"
         "  --socket N         the caller's line is the open socket on descriptor N\n"
         "  --stdio            the caller's line is standard input/output, even when the\n"
         "                     drop file names a socket (a BBS that relays the socket)\n"
         "  --check            say what the door would make of this start (drop file,\n"
         "                     caller, time, line, SETUP.DAT and the data files) and\n"
         "                     start no game: status 0 when it would start\n"
         "  --pause-percent N  for testing only: pauses and the ANSI probe take N percent\n"
         "                     of their time\n"
         "  --help             this text\n"
         "  --version          the door's name and version\n"
         "\n"
         "The configuration file holds key = value lines (# starts a comment): dropfile,\n"
         "bbs_name, sysop_name, node, charset (cp437 or utf8), inactivity_seconds,\n"
         "max_minutes, log, telnet (on or off), serial (a device), baud, name (real or alias).\n";
}

}  // namespace fm

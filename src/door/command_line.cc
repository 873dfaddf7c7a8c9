#include "door/command_line.h"

#include <getopt.h>

#include <vector>

#include "base/text.h"
#include "door/door_config.h"

namespace fm {

namespace {

// Options that take a value, and where it goes.
struct ValueOption {
  int code;               // getopt_long's value for it
  std::string_view name;  // as the messages name it
  std::string_view what;  // for messages
  int lo, hi;             // number range; lo > hi for text
};

enum LongOnly : int { kVersion = 256, kStdio, kCheck, kName, kSocket, kPausePercent };

constexpr ValueOption kValueOptions[] = {
    {'D', "-D", "a drop file", 1, 0},
    {'N', "-N", "a node number", 0, 65535},
    {'T', "-T", "minutes", 0, 100000},
    {kName, "--name", "a name", 1, 0},
    {kSocket, "--socket", "a descriptor", 0, 65535},
    {kPausePercent, "--pause-percent", "a percentage", 0, 1000},
};

// "-" first: positional words come back in order as code 1, whatever POSIXLY_CORRECT says;
// ":" next: a missing value comes back as ':' and getopt prints nothing itself.
constexpr char kShortOptions[] = "-:D:N:T:Lh";
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"local", no_argument, nullptr, 'L'},
    {"stdio", no_argument, nullptr, kStdio},
    {"check", no_argument, nullptr, kCheck},
    {"name", required_argument, nullptr, kName},
    {"socket", required_argument, nullptr, kSocket},
    {"pause-percent", required_argument, nullptr, kPausePercent},
    {nullptr, 0, nullptr, 0},
};

const ValueOption* FindValueOption(int code) {
  for (const ValueOption& v : kValueOptions)
    if (v.code == code) return &v;
  return nullptr;
}

void Store(DoorOptions* o, int code, std::string_view text, int number) {
  switch (code) {
    case 'D':
      o->drop_path = text;
      break;
    case 'N':
      o->node = number;
      break;
    case 'T':
      o->minutes = number;
      break;
    case kName:
      o->name = text;
      break;
    case kSocket:
      o->socket = number;
      break;
    default:
      o->pause_percent = number;
      break;
  }
}

// A long option as it was typed, without its "=value".
std::string TypedName(std::string_view arg) {
  return std::string(arg.substr(0, arg.find('=')));
}

// A value checked against its option's range or emptiness; false with *error.
bool TakeValue(const ValueOption& v, const std::string& value, DoorOptions* o, std::string* error) {
  const std::string name(v.name);
  int number = 0;
  const bool numeric = v.lo <= v.hi;
  if (numeric && !ReadWholeNumber(value, v.lo, v.hi, &number)) {
    *error = name + " needs " + std::string(v.what) + ", not \"" + value + "\"";
    return false;
  }
  if (!numeric && Trim(value).empty()) {
    *error = name + " needs " + std::string(v.what);
    return false;
  }
  Store(o, v.code, value, number);
  return true;
}

// One option getopt_long returned; false with *error. typed is the argument it came from.
bool TakeOption(int code, const char* value, std::string_view typed, DoorOptions* o,
                std::string* error) {
  switch (code) {
    case 'h':
      o->help = true;
      return true;
    case kVersion:
      o->version = true;
      return true;
    case 'L':
      o->local = true;
      return true;
    case kStdio:
      o->stdio = true;
      return true;
    case kCheck:
      o->check = true;
      return true;
    default:
      break;
  }
  if (const ValueOption* v = FindValueOption(code))
    return TakeValue(*v, value != nullptr ? value : "", o, error);
  *error = "unknown option " + std::string(typed);
  return false;
}

// What getopt_long stopped at: an option it does not know (typed, or one short letter) or
// one whose value is missing.
std::string RefusalOf(int code, int letter, std::string_view typed) {
  const ValueOption* v = code == ':' ? FindValueOption(letter) : nullptr;
  if (v != nullptr && (typed.rfind("--", 0) != 0 || TypedName(typed) == v->name))
    return std::string(v->name) + " needs " + std::string(v->what);
  if (v != nullptr) return "unknown option " + TypedName(typed);  // an abbreviation
  if (typed.rfind("--", 0) != 0)
    return "unknown option -" + std::string(1, static_cast<char>(letter));
  if (letter != 0) return TypedName(typed) + " takes no value";  // --check=x
  return "unknown option " + TypedName(typed);
}

// The words that are not options: LOCAL or the configuration file, and what goes with them.
bool CheckWhole(const std::vector<std::string>& positional, DoorOptions* o, std::string* error) {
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

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, DoorOptions* o, std::string* error) {
  // getopt_long reorders the pointers it is given, never the texts: a copy of them.
  std::vector<char*> args;
  args.reserve(static_cast<size_t>(argc) + 1);
  for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
  args.push_back(nullptr);
  std::vector<std::string> positional;
  optind = 0;  // a fresh scan: the door parses once, the tests many times
  opterr = 0;
  for (;;) {
    int index = -1;
    const int code = getopt_long(argc, args.data(), kShortOptions, kLongOptions, &index);
    if (code == -1) break;
    // The argument the option was typed in: the one before a separate value, else the last.
    const bool separate = optarg != nullptr && optarg == args[optind - 1];
    const std::string_view typed = args[separate ? optind - 2 : optind - 1];
    if (code == 1) {
      positional.emplace_back(optarg);
    } else if (code == '?' || code == ':') {
      *error = RefusalOf(code, optopt, typed);
      return false;
    } else if (index >= 0 && TypedName(typed) != "--" + std::string(kLongOptions[index].name)) {
      *error = "unknown option " + TypedName(typed);  // an abbreviation: only whole names
      return false;
    } else if (!TakeOption(code, optarg, typed, o, error)) {
      return false;
    }
  }
  for (int i = optind; i < argc; ++i) positional.emplace_back(argv[i]);  // after "--"
  if (o->help || o->version) return true;
  return CheckWhole(positional, o, error);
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

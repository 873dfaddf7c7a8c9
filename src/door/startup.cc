#include "door/startup.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <limits>

#include "base/text.h"
#include "line/console_line.h"
#include "line/serial_line.h"
#include "line/signals.h"
#include "line/socket_line.h"
#include "line/stdio_line.h"
#include "line/telnet.h"

namespace fm {

namespace {

constexpr int kMaxPlausibleMinutes = 24 * 60;
constexpr int kLocalMinutes = 60;  // the sysop's own game, unless -T says otherwise
constexpr int kDoor32Serial = 1;   // DOOR32.SYS comm types
constexpr int kDoor32Telnet = 2;

// The configured rate, else the drop file's locked rate; 0 keeps the port's own.
int SerialRate(const DoorConfig& config, const DropInfo& drop) {
  return config.baud > 0 ? config.baud : drop.locked_baud;
}

std::string ProgramName(const char* argv0) {
  std::string p = argv0 ? argv0 : "fieldmark";
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

void SetDeadline(Door& d, int minutes) {
  int64_t now = d.clock->MonotonicMs();
  d.deadline_ms = minutes < 0 ? std::numeric_limits<int64_t>::max()
                              : now + static_cast<int64_t>(minutes) * 60 * 1000;
  d.last_key_ms = now;
}

// At most this much of a name from outside is quoted in the log, and kept of a BBS's name.
constexpr size_t kMaxShownName = 60;
constexpr size_t kMaxBbsName = 60;

// Why no caller name could be had, for the log; the text as given is quoted (the log escapes
// its control bytes) so that the sysop sees what the BBS wrote.
std::string NoCallerNameReason(const std::string& override, const DropInfo& drop,
                               const std::string& drop_path) {
  auto quoted = [](std::string_view text) {
    return "\"" + std::string(text.substr(0, kMaxShownName)) + "\"";
  };
  if (!Trim(override).empty()) return "--name " + quoted(override) + " has nothing printable in it";
  const std::string& given = Trim(drop.real_name).empty() ? drop.alias : drop.real_name;
  if (Trim(given).empty()) return "the drop file " + drop_path + " gives no caller name";
  return "the drop file " + drop_path +
         " gives no caller name with anything printable in it: " + quoted(given);
}

// A start-up failure in a remote session: one line in the log, nothing on the caller's line.
bool FailRemote(Door& d, const std::string& message, int* status) {
  LogLine(d, "cannot start: " + message);
  *status = kExitError;
  return false;
}

const char* LineName(const LineChoice& c) {
  switch (c.kind) {
    case LineKind::kSocket:
      return "socket";
    case LineKind::kSerial:
      return "serial";
    case LineKind::kStdio:
      break;
  }
  return "standard input/output";
}

bool StartLocal(DoorRuntime& rt, const DoorOptions& o, int* status) {
  Door& d = rt.door;
  // The sysop's own name unless --name gives another; one with nothing printable is refused
  // rather than played under another name.
  std::string name = Trim(o.name).empty() ? "SysOp" : SafeCallerName(o.name);
  if (name.empty()) {
    std::string message = NoCallerNameReason(o.name, d.drop, "");
    std::fprintf(stderr, "%s\n", LogSafe(message, kMaxShownName * 2).c_str());
    LogLine(d, "cannot start: " + message);
    *status = kExitError;
    return false;
  }
  rt.line = std::make_unique<ConsoleLine>(STDIN_FILENO, STDOUT_FILENO);
  d.line = rt.line.get();
  d.local = true;
  d.utf8 = ConsoleIsUtf8();
  d.CallerName = name;
  d.ColourFlag = -1;
  d.node = o.node >= 0 ? o.node : 0;
  SetDeadline(d, o.minutes >= 0 ? SessionMinutes(o.minutes, -1, -1) : kLocalMinutes);
  // Rows 24 and 25 belong to the status line: the game's rows scroll above it.
  d.out += "\x1b[1;23r";
  LogLine(d, "local session for " + d.CallerName);
  return true;
}

bool OpenRemoteLine(DoorRuntime& rt, const LineChoice& choice, const DoorConfig& config,
                    const DropInfo& drop, std::unique_ptr<StdioLine> early, std::string* error) {
  std::unique_ptr<Line> line;
  if (choice.kind == LineKind::kStdio) {
    line = early ? std::move(early) : std::make_unique<StdioLine>(STDIN_FILENO, STDOUT_FILENO);
  } else {
    early.reset();  // standard input is not the caller's: leave it as the BBS set it
    if (choice.kind == LineKind::kSocket)
      line = std::make_unique<SocketLine>(choice.fd);
    else
      line = SerialLine::Open(config.serial, SerialRate(config, drop), error);
    if (!line) return false;
  }
  if (choice.telnet) line = std::make_unique<TelnetLine>(std::move(line));
  rt.line = std::move(line);
  rt.door.line = rt.line.get();
  return true;
}

bool StartRemote(DoorRuntime& rt, const DoorOptions& o, int* status) {
  std::time_t started = std::time(nullptr);
  Door& d = rt.door;
  // A BBS's pseudo-terminal starts cooked: until it is raw a caller's Ctrl-C is a signal
  // and keys wait for Enter, so it goes raw before anything else is read.
  std::unique_ptr<StdioLine> early;
  if (o.socket < 0) early = std::make_unique<StdioLine>(STDIN_FILENO, STDOUT_FILENO);

  DoorConfig config;
  std::string error;
  if (!o.config_path.empty() && !ReadDoorConfig(o.config_path, &config, &error))
    return FailRemote(d, error, status);
  if (!config.log.empty()) d.log_path = config.log;
  if (config.node >= 0) d.node = config.node;
  if (o.node >= 0) d.node = o.node;

  std::string given = o.drop_path.empty() ? config.dropfile : o.drop_path;
  if (given.empty())
    return FailRemote(d, o.config_path + " names no dropfile and there is no -D", status);
  std::string drop_path, warning;
  if (!FindDropFile(given, d.node, &drop_path, &warning, &error, started))
    return FailRemote(d, error, status);
  if (!ReadDropFile(drop_path, &d.drop, &error)) return FailRemote(d, error, status);
  if (o.node < 0 && config.node < 0) d.node = d.drop.node;
  if (!warning.empty()) LogLine(d, "warning: " + warning);
  for (const std::string& w : d.drop.warnings) LogLine(d, "warning: " + w);

  d.CallerName = ChooseCallerName(d.drop, config.use_alias, o.name);
  if (d.CallerName.empty())
    return FailRemote(d, NoCallerNameReason(o.name, d.drop, drop_path), status);
  d.ColourFlag = d.drop.colour ? -1 : 0;
  // The BBS's name reaches the caller in the farewell: it is cleaned like a caller's name.
  std::string bbs = Trim(WithoutControlBytes(
      std::string_view(config.bbs_name.empty() ? d.drop.bbs_name : config.bbs_name)
          .substr(0, kMaxBbsName)));
  if (!bbs.empty()) d.reload_notice = "Returning you to " + bbs + " . . .";
  d.utf8 = config.utf8;
  d.inactivity_seconds = config.inactivity_seconds;
  int minutes = SessionMinutes(d.drop.minutes_left, o.minutes, config.max_minutes);
  SetDeadline(d, minutes);

  LineChoice choice;
  if (!ChooseLine(o, config, d.drop, &choice, &error)) return FailRemote(d, error, status);
  if (choice.kind == LineKind::kStdio && d.drop.comm_type == kDoor32Serial)
    LogLine(d, "the drop file names serial port COM" + std::to_string(d.drop.com_port) +
                   "; standard input/output is used unless serial = DEVICE is configured");
  if (!OpenRemoteLine(rt, choice, config, d.drop, std::move(early), &error))
    return FailRemote(d, error, status);
  LogLine(d, "session for " + d.CallerName + " on " + LineName(choice) +
                 (choice.telnet ? " with telnet" : "") + (d.utf8 ? ", utf8" : ", cp437") + ", " +
                 (minutes < 0 ? "no time limit" : std::to_string(minutes) + " minutes"));
  return true;
}

}  // namespace

int SessionMinutes(int drop_minutes, int override_minutes, int max_minutes) {
  int m = override_minutes >= 0 ? override_minutes : drop_minutes;
  if (m <= 0 || m > kMaxPlausibleMinutes) m = -1;
  if (max_minutes > 0) m = m < 0 ? max_minutes : std::min(m, max_minutes);
  return m;
}

std::string ChooseCallerName(const DropInfo& drop, bool use_alias, const std::string& override) {
  // A name given on the command line is the name: one with nothing printable is no name,
  // never the drop file's instead.
  if (!Trim(override).empty()) return SafeCallerName(override);
  std::string first = SafeCallerName(use_alias ? drop.alias : drop.real_name);
  return first.empty() ? SafeCallerName(use_alias ? drop.real_name : drop.alias) : first;
}

bool ChooseLine(const DoorOptions& o, const DoorConfig& config, const DropInfo& drop, LineChoice* c,
                std::string* error) {
  if (!config.serial.empty()) {
    c->kind = LineKind::kSerial;
  } else if (o.socket >= 0) {
    if (!IsSocket(o.socket)) {
      *error = "--socket " + std::to_string(o.socket) + " is not an open socket";
      return false;
    }
    c->kind = LineKind::kSocket;
    c->fd = o.socket;
  } else if (!o.stdio && drop.comm_type == kDoor32Telnet && drop.handle > 0 &&
             IsSocket(drop.handle)) {
    c->kind = LineKind::kSocket;
    c->fd = drop.handle;
  } else {
    c->kind = LineKind::kStdio;  // comm type 0, or 2 without a usable handle
  }
  c->telnet = config.telnet >= 0 ? config.telnet == 1 : c->kind == LineKind::kSocket;
  return true;
}

bool DoorStartup(DoorRuntime& rt, int argc, char** argv, int* status) {
  DoorOptions options;
  std::string error;
  std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  // Before any session exists the terminal is the one who typed the command: usage goes there.
  if (!ParseCommandLine(argc, argv, &options, &error)) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), error.c_str(),
                 program.c_str());
    *status = kExitUsage;
    return false;
  }
  if (options.help || options.version) {
    std::string text = options.help ? UsageText(program)
                                    : rt.door.DoorName + " " + Trim(rt.door.DoorVersion) + "\n";
    std::fputs(text.c_str(), stdout);
    *status = kExitNormal;
    return false;
  }
  Door& d = rt.door;
  d.clock = &rt.clock;
  d.pause_percent = options.pause_percent;
  InstallDoorSignals(options.local);
  return options.local ? StartLocal(rt, options, status) : StartRemote(rt, options, status);
}

void DoorShutdown(DoorRuntime& rt) {
  if (rt.line) rt.line->Restore();
}

}  // namespace fm

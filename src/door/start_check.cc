#include "door/start_check.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <iostream>

#include "base/text.h"
#include "line/fd_io.h"

namespace fm {

namespace {

// What a text from outside may show on the sysop's terminal: at most this much, escaped.
constexpr size_t kShown = 120;

std::string Row(std::string_view label, const std::string& value) {
  std::string row(label);
  row.append(label.size() < 15 ? 15 - label.size() : 1, ' ');
  return row + value + "\n";
}

std::string NodeText(const RemotePlan& p) {
  switch (p.node_source) {
    case NodeSource::kOverride:
      return std::to_string(p.node) + " (from -N)";
    case NodeSource::kConfig:
      return std::to_string(p.node) + " (from the configuration file)";
    case NodeSource::kDropFile:
      return std::to_string(p.node) + " (from the drop file)";
    case NodeSource::kNone:
      break;
  }
  return "0 (none given: the log says node 0)";
}

std::string MinutesText(const RemotePlan& p) {
  const std::string m = std::to_string(p.time.minutes);
  switch (p.time.source) {
    case TimeSource::kOverride:
      return m + " (from -T)";
    case TimeSource::kMaxMinutes:
      return m + " (from max_minutes)";
    case TimeSource::kDropFile:
      return m + " (from the drop file)";
    case TimeSource::kDamaged:
      return m + " (the drop file's time is damaged; no -T, no max_minutes)";
    case TimeSource::kNone:
      break;
  }
  return "no limit (none: the drop file gives no usable time, and neither -T nor max_minutes "
         "is set)";
}

std::string LineText(const RemotePlan& p) {
  switch (p.line.kind) {
    case LineKind::kSocket:
      return "socket " + std::to_string(p.line.fd);
    case LineKind::kSerial: {
      const int rate = p.config.baud > 0 ? p.config.baud : p.drop.locked_baud;
      return "serial " + p.config.serial +
             (rate > 0 ? " at " + std::to_string(rate) + " baud" : " at the rate it has");
    }
    case LineKind::kStdio:
      break;
  }
  return "standard input/output";
}

}  // namespace

std::string DescribeStart(const RemotePlan& p, const std::string& failed) {
  std::string t;
  if (p.drop.format != DropFormat::kNone)
    t += Row("drop file",
             LogSafe(p.drop.path, kShown) + ", read as " + DropFormatName(p.drop.format));
  if (!p.caller_name.empty())
    t += Row("caller", LogSafe(p.caller_name, kShown) + " (" + p.name_source + ")");
  t += Row("node", NodeText(p));
  // A start refused only for its line still shows what it found before the line.
  if (p.timed) t += Row("minutes left", MinutesText(p));
  if (failed.empty())
    t += Row("line", LineText(p));
  else if (!p.refused_line.empty())
    t += Row("line", "refused: " + LogSafe(p.refused_line, kShown));
  for (size_t i = 0; i < p.drop_line.size(); ++i)
    t += Row(i == 0 ? "drop file line" : "", LogSafe(p.drop_line[i], kShown));
  if (p.timed) t += Row("character set", p.config.utf8 ? "utf8" : "cp437");
  if (failed.empty())
    t += Row("telnet", p.line.telnet ? "on: the door answers and removes telnet commands"
                                     : "off: bytes pass as they come");
  for (const std::string& note : p.notes) t += Row("note", LogSafe(note, kShown * 2));
  return t;
}

namespace {

// Some BBSes stop relaying the moment the program ends: the report waits, a short while at
// most, until the BBS has read it.
constexpr int kReportDrainMs = 2000;

int ReportStart(DoorRuntime& rt, const DoorOptions& o) {
  RemotePlan plan;
  std::string error;
  const bool planned = PlanRemoteStart(o, std::time(nullptr), &plan, &error);
  std::cout << "What " << rt.door.DoorName
            << " would make of this start (no session started, no file written):\n\n"
            << DescribeStart(plan, planned ? "" : error) << std::flush;
  int problems = 0;
  if (rt.check_installation) {
    std::cout << "\nSETUP.DAT and the data files, from this directory:\n" << std::flush;
    problems = rt.check_installation();
    std::cout << std::flush;
  }
  std::cout << "\n";
  if (!planned) {
    std::cout << "the door would not start: " << LogSafe(error, kShown * 2) << "\n";
    return kExitError;
  }
  if (problems > 0) {
    std::cout << "the door would not run as it should: " << problems
              << " problem(s) to mend, marked PROBLEM above\n";
    return kExitError;
  }
  std::cout << "the door would start\n";
  return kExitNormal;
}

}  // namespace

int CheckStart(DoorRuntime& rt, const DoorOptions& o) {
  const int status = ReportStart(rt, o);
  std::cout << std::flush;
  AwaitUnsent(STDOUT_FILENO, kReportDrainMs);
  return status;
}

}  // namespace fm

// The kinds of line a test hands the real door its caller on, as BBSes do: a start function
// per kind with the comm type its DOOR32.SYS gives, the DOOR32.SYS for it, and a readable
// test name for a table of kinds.
#ifndef FIELDMARK_TESTS_SUPPORT_DOOR_LINE_KIND_H_
#define FIELDMARK_TESTS_SUPPORT_DOOR_LINE_KIND_H_

#include <memory>
#include <string>

#include "support/child_session.h"

namespace fm::test {

// The descriptor a socket is handed to the door on, as DOOR32.SYS names it.
inline constexpr int kDoorSocketFd = 7;

struct DoorLineKind {
  const char* name;
  int comm_type;  // of the DOOR32.SYS the BBS writes: 0 standard input and output, 2 socket
  // A plain function, not std::function: g++ -O3 warns of an uninitialised std::function
  // member in a table of these.
  std::unique_ptr<ChildSession> (*start)(const Launch&);
};

// A DOOR32.SYS of "Test BBS", node 1, 100 minutes left, for caller (real name and alias) on a
// line of comm_type, its socket at kDoorSocketFd.
std::string Door32For(int comm_type, const std::string& caller, const std::string& alias);

// name with each space an underscore, as a parameterised test's name must be.
std::string TestNameOf(std::string name);

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_DOOR_LINE_KIND_H_

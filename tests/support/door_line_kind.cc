#include "support/door_line_kind.h"

namespace fm::test {

std::string Door32For(int comm_type, const std::string& caller, const std::string& alias) {
  return std::to_string(comm_type) + "\r\n" + std::to_string(kDoorSocketFd) +
         "\r\n38400\r\nTest BBS\r\n1\r\n" + caller + "\r\n" + alias + "\r\n100\r\n60\r\n1\r\n1\r\n";
}

std::string TestNameOf(std::string name) {
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

}  // namespace fm::test

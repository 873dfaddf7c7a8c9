// The door's configuration file from any text: a file is read or refused with a message
// naming the file, and every number it sets is within the range the door accepts.
#include "door/door_config.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fm::fuzz::Check;
  fm::DoorConfig c;
  std::string error;
  if (!fm::ParseDoorConfig(fm::fuzz::Bytes(data, size), "fieldmark.cfg", &c, &error)) {
    Check(error.find("fieldmark.cfg") != std::string::npos, "a refusal names the file");
    return 0;
  }
  Check(c.node == -1 || (c.node >= 0 && c.node <= 65535), "node in range");
  Check(c.inactivity_seconds >= 1 && c.inactivity_seconds <= 86400, "inactivity in range");
  Check(c.max_minutes == -1 || (c.max_minutes >= 1 && c.max_minutes <= 1440), "minutes in range");
  Check(c.baud == -1 || (c.baud >= 300 && c.baud <= 4000000), "baud in range");
  Check(c.telnet >= -1 && c.telnet <= 1, "telnet -1, 0 or 1");
  return 0;
}

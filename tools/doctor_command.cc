// doctor: looks at an installation the way the door will use it and says what to mend.
#include <iostream>
#include <memory>

#include "install/doctor.h"
#include "tools/door_files.h"
#include "tools/sysop_command.h"

namespace fm::sysop {

void DefineDoctorCommand(CommandLine& command) {
  auto dir = std::make_shared<std::string>();
  AddDirOption(command, dir.get());
  command.Runs([=] {
    int problems = CheckInstallation(*dir);
    std::cout << (problems == 0 ? "the door is ready\n"
                                : std::to_string(problems) + " problem(s) to mend\n");
    return problems == 0 ? 0 : 1;
  });
}

}  // namespace fm::sysop

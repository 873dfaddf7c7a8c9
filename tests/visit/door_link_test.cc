// The door as the build links it (FIELDMARK_DOOR_LINK): what it has mapped once its title
// screen is up. A static door maps no shared object at all, a door with its runtime linked
// in maps no C++ runtime, and a shared one (the sanitizer builds) maps libstdc++.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "door/door.h"
#include "support/door_visit.h"

namespace fm {
namespace {

// The shared objects (*.so*) the process has mapped, by file name.
std::set<std::string> SharedObjects(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> objects;
  for (std::string line; std::getline(maps, line);) {
    size_t slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    std::string file = line.substr(slash + 1);
    if (file.find(".so") != std::string::npos) objects.insert(file);
  }
  return objects;
}

bool AnyStartsWith(const std::set<std::string>& names, const std::string& prefix) {
  for (const std::string& n : names)
    if (n.starts_with(prefix)) return true;
  return false;
}

std::string Join(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + " ";
  return out;
}

TEST(DoorLinkTest, MapsOnlyWhatItsLinkingLeavesToTheLoader) {
  test::Board board;
  test::CallerVisit caller(board, 1, "Lee Caller");
  ASSERT_TRUE(caller.Start()) << caller.failure;
  ASSERT_TRUE(caller.Expect("N e w   P l a y e r")) << caller.failure;
  const std::set<std::string> mapped = SharedObjects(caller.s->pid());
  const std::string link = FIELDMARK_DOOR_LINK;
  if (link == "static") {
    EXPECT_TRUE(mapped.empty()) << Join(mapped);
  } else if (link == "runtime") {
    EXPECT_TRUE(AnyStartsWith(mapped, "libc.so")) << Join(mapped);
    EXPECT_FALSE(AnyStartsWith(mapped, "libstdc++")) << Join(mapped);
    EXPECT_FALSE(AnyStartsWith(mapped, "libgcc_s")) << Join(mapped);
  } else {
    ASSERT_EQ(link, "shared");
    EXPECT_TRUE(AnyStartsWith(mapped, "libstdc++")) << Join(mapped);
  }
  caller.s->Hangup();
  EXPECT_EQ(caller.s->WaitExit(test::kVisitWaitMs), kExitCarrierLost);
}

}  // namespace
}  // namespace fm

#include "install/door_paths.h"

namespace fm {

std::string InDoorDir(const std::string& dir, std::string_view path) {
  if (path.starts_with('/') || dir.empty()) return std::string(path);
  return dir + (dir.ends_with('/') ? "" : "/") + std::string(path);
}

std::string SetupPath(const std::string& dir) {
  return InDoorDir(dir, kSetupFileName);
}

std::string DataFilePath(const std::string& dir, const Settings& s, std::string_view name) {
  return InDoorDir(dir, DataFileName(s, name));
}

}  // namespace fm

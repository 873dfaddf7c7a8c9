#include "door/dropfile.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "door/text.h"

// First cut: DOOR32.SYS only, without write-back. The full set of readers replaces this.
namespace fm {

bool ReadDropFile(const std::string& path, DropInfo* info, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open drop file " + path;
    return false;
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  lines.resize(11);
  info->format = DropFormat::kDoor32;
  info->path = path;
  info->comm_type = static_cast<int>(ReadNumber(lines[0]));
  info->handle = static_cast<int>(ReadNumber(lines[1]));
  info->real_name = Trim(lines[5]);
  info->alias = Trim(lines[6]);
  info->minutes_left = static_cast<int>(ReadNumber(lines[8]));
  info->colour = ReadNumber(lines[9]) != 0;
  info->node = static_cast<int>(ReadNumber(lines[10]));
  return true;
}

bool WriteBackDropFile(const DropInfo&, bool, std::string*) { return true; }

}  // namespace fm

// Drop files: what the BBS wrote about the caller and the connection before starting the
// door, read leniently, and the graphics setting written back at the end.
#ifndef FIELDMARK_DOOR_DROPFILE_H_
#define FIELDMARK_DOOR_DROPFILE_H_

#include <string>

namespace fm {

enum class DropFormat {
  kNone,  // local play without a drop file
  kDoor32,
  kDoorSys,
  kDorinfo,
};

struct DropInfo {
  DropFormat format = DropFormat::kNone;
  std::string path;
  std::string real_name;
  std::string alias;
  int minutes_left = -1;  // -1 when the file gives none
  bool colour = false;    // the caller's colour (graphics) setting
  int node = 0;           // 0 when the file gives none
  int comm_type = 0;      // DOOR32.SYS line 1
  int handle = -1;        // DOOR32.SYS line 2
  std::string bbs_name;
  std::string sysop_name;
};

// Reads the drop file at path; the format is chosen by the file's name.
bool ReadDropFile(const std::string& path, DropInfo* info, std::string* error);
// Writes colour back into the file's graphics field, changing nothing else.
bool WriteBackDropFile(const DropInfo& info, bool colour, std::string* error);

}  // namespace fm

#endif  // FIELDMARK_DOOR_DROPFILE_H_

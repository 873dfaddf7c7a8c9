// Helpers of the drop-file tests: building fixture files line by line, and the bytes a
// write-back should give, worked out independently of the code under test.
#ifndef FIELDMARK_TESTS_DOOR_DROPFILE_TEST_UTIL_H_
#define FIELDMARK_TESTS_DOOR_DROPFILE_TEST_UTIL_H_

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "dropfile/dropfile.h"

namespace fm::test {

// The lines joined, each ended with eol.
inline std::string JoinLines(std::initializer_list<std::string_view> lines,
                             std::string_view eol = "\r\n") {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += eol;
  }
  return out;
}

// bytes with the value of line n (1-based; the line without its CR LF or LF and without
// the spaces around it) replaced by value.
inline std::string WithLineValue(std::string_view bytes, int n, std::string_view value) {
  size_t start = 0;
  for (int line = 1; line < n; ++line) start = bytes.find('\n', start) + 1;
  size_t end = bytes.find('\n', start);
  if (end == std::string_view::npos) end = bytes.size();
  if (end > start && bytes[end - 1] == '\r') --end;
  while (start < end && bytes[start] == ' ') ++start;
  while (end > start && bytes[end - 1] == ' ') --end;
  return std::string(bytes.substr(0, start)) + std::string(value) + std::string(bytes.substr(end));
}

// What a drop file should read as, field by field.
struct ExpectedDrop {
  const char* real_name;
  const char* alias;
  const char* sysop;
  const char* bbs;
  int minutes;
  int seconds;
  const char* graphics;
  bool colour;
  int node;
  int com_port;
  int connect_baud;
  int locked_baud;
  bool local;
  int comm_type;
  int handle;
};

inline void ExpectDrop(const DropInfo& info, const ExpectedDrop& e) {
  EXPECT_EQ(info.real_name, e.real_name);
  EXPECT_EQ(info.alias, e.alias);
  EXPECT_EQ(info.sysop_name, e.sysop);
  EXPECT_EQ(info.bbs_name, e.bbs);
  EXPECT_EQ(info.minutes_left, e.minutes);
  EXPECT_EQ(info.seconds_left, e.seconds);
  EXPECT_EQ(info.graphics, e.graphics);
  EXPECT_EQ(info.colour, e.colour);
  EXPECT_EQ(info.node, e.node);
  EXPECT_EQ(info.com_port, e.com_port);
  EXPECT_EQ(info.connect_baud, e.connect_baud);
  EXPECT_EQ(info.locked_baud, e.locked_baud);
  EXPECT_EQ(info.local, e.local);
  EXPECT_EQ(info.comm_type, e.comm_type);
  EXPECT_EQ(info.handle, e.handle);
}

inline ino_t InodeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_ino;
}

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_DOOR_DROPFILE_TEST_UTIL_H_

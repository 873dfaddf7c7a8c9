// Helpers of the drop-file tests: building fixture files line by line, and the bytes a
// write-back should give, worked out independently of the code under test.
#ifndef FIELDMARK_TESTS_DOOR_DROPFILE_TEST_UTIL_H_
#define FIELDMARK_TESTS_DOOR_DROPFILE_TEST_UTIL_H_

#include <sys/stat.h>

#include <initializer_list>
#include <string>
#include <string_view>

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

inline ino_t InodeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_ino;
}

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_DOOR_DROPFILE_TEST_UTIL_H_

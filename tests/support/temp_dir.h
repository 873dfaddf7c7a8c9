// A temporary directory for a test's data files, removed with everything in it afterwards,
// and a scoped change of the working directory (SETUP.DAT is read from there).
#ifndef FIELDMARK_TESTS_SUPPORT_TEMP_DIR_H_
#define FIELDMARK_TESTS_SUPPORT_TEMP_DIR_H_

#include <string>
#include <string_view>

namespace fm::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(std::string_view name) const;
  void Write(std::string_view name, std::string_view bytes) const;
  // The file's bytes; "" when it does not exist.
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::string path_;
};

class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& dir);
  ~ScopedChdir();
  ScopedChdir(const ScopedChdir&) = delete;
  ScopedChdir& operator=(const ScopedChdir&) = delete;

 private:
  std::string old_;
};

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_TEMP_DIR_H_

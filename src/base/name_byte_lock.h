// A name held on one byte of a file that already exists, for a folder where the door may
// write its files but not create the name table (base/name_lock.h): an open-file-description
// write lock on a byte picked by the name's hash, in a range past every record and the guard
// byte (base/file_lock.h), so it never meets another lock of the door's. The file does not
// grow and is not written. The kernel drops the lock when the holder ends, however it ends.
// Two names whose hashes meet on one byte (about one pair in 10^12) stand for each other.
#ifndef FIELDMARK_BASE_NAME_BYTE_LOCK_H_
#define FIELDMARK_BASE_NAME_BYTE_LOCK_H_

#include <sys/types.h>

#include <string>
#include <string_view>

namespace fm {

class NameByteLock {
 public:
  NameByteLock() = default;
  ~NameByteLock();
  NameByteLock(const NameByteLock&) = delete;
  NameByteLock& operator=(const NameByteLock&) = delete;

  // Holds name's byte of the existing file at path; false when another holder has it. A file
  // that is absent, cannot be opened for writing or locked throws GameError with place.
  bool Take(const std::string& path, std::string_view name, int place);
  void Release();
  bool held() const { return fd_ >= 0; }

  // The byte of name, for the tests.
  static off_t ByteOf(std::string_view name);

 private:
  int fd_ = -1;
};

}  // namespace fm

#endif  // FIELDMARK_BASE_NAME_BYTE_LOCK_H_

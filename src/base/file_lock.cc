#include "base/file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/errors.h"

namespace fm {

namespace {

void SetLock(int fd, int command, short type, off_t start, off_t len, int place,
             const std::string& path) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = len;
  fl.l_pid = 0;  // required of open-file-description locks
  while (fcntl(fd, command, &fl) == -1) {
    if (errno == EINTR) continue;
    ThrowLockError(place, errno, path);
  }
}

}  // namespace

void LockRange(int fd, short type, off_t start, off_t len, int place, const std::string& path) {
  SetLock(fd, F_OFD_SETLKW, type, start, len, place, path);
}

void UnlockRange(int fd, off_t start, off_t len, int place, const std::string& path) {
  SetLock(fd, F_OFD_SETLK, F_UNLCK, start, len, place, path);
}

FileGuard::FileGuard(const std::string& path, int place) {
  if (path.find('\0') != std::string::npos)
    throw GameError(place, kErrBadFileName,
                    std::string(path.c_str()) + "...: " + ErrorText(kErrBadFileName));
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
  if (fd_ < 0) ThrowCreateError(place, errno, path);
  try {
    LockRange(fd_, F_WRLCK, kGuardOffset, 1, place, path);
  } catch (...) {
    close(fd_);
    throw;
  }
}

FileGuard::~FileGuard() {
  close(fd_);  // closing the open file releases its locks
}

}  // namespace fm

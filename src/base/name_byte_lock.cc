#include "base/name_byte_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "base/errors.h"
#include "base/file_lock.h"

namespace fm {

namespace {

// 2^40 bytes past the guard byte, 2^40 of them.
constexpr off_t kFirstNameByte = kGuardOffset + (off_t{1} << 40);
constexpr uint64_t kNameBytes = uint64_t{1} << 40;

// FNV-1a, 64 bits: stable across builds and nodes, which must all pick the same byte.
uint64_t NameHash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

off_t NameByteLock::ByteOf(std::string_view name) {
  return kFirstNameByte + static_cast<off_t>(NameHash(name) % kNameBytes);
}

NameByteLock::~NameByteLock() {
  Release();
}

bool NameByteLock::Take(const std::string& path, std::string_view name, int place) {
  Release();
  if (path.find('\0') != std::string::npos)
    throw GameError(place, kErrBadFileName, std::string(path.c_str()) + "...: bad file name");
  // Never created, never through a planted link, never blocked by a FIFO.
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) ThrowFileError(place, errno, path);
  if (TryLockOnce(fd, F_WRLCK, ByteOf(name), 1)) {
    fd_ = fd;
    return true;
  }
  const int err = errno;
  close(fd);
  if (err == EAGAIN || err == EACCES) return false;  // held by another open file
  ThrowFileError(place, err, path);
}

void NameByteLock::Release() {
  if (fd_ < 0) return;
  close(fd_);  // closing the open file lets its lock go
  fd_ = -1;
}

}  // namespace fm

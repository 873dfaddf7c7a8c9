#include "base/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/errors.h"
#include "base/file_lock.h"
#include "base/record_file.h"

namespace fm {

namespace {

constexpr int kOpenAttempts = 100;  // another node may create and remove the file meanwhile

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

[[noreturn]] void Refuse(int place, const std::string& path, const std::string& reason) {
  throw GameError(place, kErrPathFileAccess, path + ": refused: " + reason);
}

[[noreturn]] void RefuseKind(int place, const std::string& path, mode_t mode) {
  Refuse(place, path, KindOf(mode) + ", not a regular file");
}

// The sysop's file opened for writing where it is; a missing one is created.
int OpenInPlace(const std::string& path, int place, mode_t create_mode) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    // No truncation yet: what the name is must be known before anything in it changes.
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno != ENOENT) ThrowFileError(place, errno, path);
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
              create_mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) ThrowCreateError(place, errno, path);
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0)
      Refuse(place, path, "a link to a file that does not exist");
    // Another node created it meanwhile: open that one.
  }
  ThrowFileError(place, EEXIST, path);
}

bool ReadOutside(const std::string& path, std::string* bytes, int place, size_t max_bytes,
                 bool refuse_longer) {
  CheckFileName(path, place);
  struct stat st {};
  // Looked at before it is opened, since opening a device may already do something.
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    ThrowFileError(place, errno, path);
  }
  if (!S_ISREG(st.st_mode)) RefuseKind(place, path, st.st_mode);
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    ThrowFileError(place, errno, path);
  }
  // The name may have been changed between the look and the open.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    RefuseKind(place, path, st.st_mode);
  }
  auto too_long = [&](off_t size) {
    close(fd);
    Refuse(place, path,
           std::to_string(size) + " bytes or more, larger than " + std::to_string(max_bytes));
  };
  if (refuse_longer && st.st_size > static_cast<off_t>(max_bytes)) too_long(st.st_size);
  // One byte more than allowed tells a file that grew since it was looked at. The buffer
  // starts at the size just seen (and the byte that shows the end), not at the bound, and
  // grows only for a file that grew meanwhile.
  const size_t limit = max_bytes + 1;
  const auto seen = static_cast<size_t>(st.st_size < 0 ? 0 : st.st_size);
  bytes->assign(seen < max_bytes ? seen + 1 : limit, '\0');
  size_t got = 0;
  for (;;) {
    if (got == bytes->size()) {
      if (got >= limit) break;
      bytes->resize(std::min(limit, std::max(got * 2, size_t{4096})));
    }
    ssize_t r = read(fd, bytes->data() + got, bytes->size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      int err = errno;
      close(fd);
      ThrowFileError(place, err, path);
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  if (got > max_bytes && refuse_longer) too_long(static_cast<off_t>(got));
  close(fd);
  bytes->resize(std::min(got, max_bytes));
  return true;
}

}  // namespace

void WriteFileInPlace(const std::string& path, std::string_view bytes, int place,
                      mode_t create_mode) {
  CheckFileName(path, place);
  int fd = OpenInPlace(path, place, create_mode);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    RefuseKind(place, path, st.st_mode);
  }
  try {
    // Belongs to this descriptor, not the process, so no other close in the door drops it.
    LockRange(fd, F_WRLCK, 0, 0, place, path);
  } catch (...) {
    close(fd);
    throw;
  }
  bool ok = WriteAllAt(fd, bytes, 0) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  int err = errno;
  close(fd);  // the lock goes with it
  if (!ok) ThrowFileError(place, err, path);
}

bool ReadSmallFile(const std::string& path, std::string* bytes, int place, size_t max_bytes) {
  return ReadOutside(path, bytes, place, max_bytes, true);
}

bool ReadFileHead(const std::string& path, std::string* bytes, int place, size_t max_bytes) {
  return ReadOutside(path, bytes, place, max_bytes, false);
}

}  // namespace fm

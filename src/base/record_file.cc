#include "base/record_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <random>
#include <string>

#include "base/errors.h"
#include "base/file_lock.h"

namespace fm {

namespace {

// A scan reads this much at a time: a few hundred records, a small fraction of a millisecond
// of holding the shared lock.
constexpr size_t kScanBlockBytes = 64 * 1024;

constexpr std::string_view kTempInfix = ".tmp";
constexpr size_t kTempSuffixLength = 8;
constexpr int kTempAttempts = 100;  // a clash among 62^8 names is not expected at all
constexpr std::string_view kSuffixLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomSuffix() {
  unsigned char random[kTempSuffixLength];
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    std::random_device device;
    for (unsigned char& r : random) r = static_cast<unsigned char>(device());
  }
  std::string suffix;
  for (unsigned char r : random) suffix += kSuffixLetters[r % kSuffixLetters.size()];
  return suffix;
}

// Whether name is one of base's temporary files: base + ".tmp" + up to eight letters and
// digits (the random suffix, or the process number that earlier versions used).
bool IsTempNameOf(std::string_view name, std::string_view base) {
  const size_t fixed = base.size() + kTempInfix.size();
  if (name.size() <= fixed || name.size() > fixed + kTempSuffixLength) return false;
  if (name.substr(0, base.size()) != base ||
      name.substr(base.size(), kTempInfix.size()) != kTempInfix)
    return false;
  for (char c : name.substr(fixed))
    if (kSuffixLetters.find(c) == std::string_view::npos) return false;
  return true;
}

// Removes what a killed door left of path's temporary files. Fresh ones may be another
// node's write in progress and stay. Best effort: nothing here fails the write.
void RemoveStaleTemps(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return;
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return;
  const int dir_fd = dirfd(listing);
  const std::time_t now = std::time(nullptr);
  while (dirent* entry = readdir(listing)) {
    if (!IsTempNameOf(entry->d_name, base)) continue;
    struct stat st {};
    if (fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    if (now - st.st_mtime < kStaleTempSeconds) continue;
    unlinkat(dir_fd, entry->d_name, 0);  // a link goes, never what it points at
  }
  closedir(listing);
}

// A new temporary file beside path, made as mkstemp makes one: a name nobody can guess,
// created exclusively and never through a link, so nothing planted beside path is opened.
int CreateTemp(const std::string& path, mode_t mode, std::string* temp) {
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    *temp = path + std::string(kTempInfix) + RandomSuffix();
    int fd =
        open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t n = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
  return true;
}

RecordFile::RecordFile(const std::string& path, size_t record_length, int place, Mode mode)
    : path_(path), length_(record_length), place_(place) {
  CheckFileName(path, place);
  if (mode == Mode::kReadIfPresent) {
    // Without waiting for a writer, should a FIFO stand in the file's place.
    fd_ = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0 && errno != ENOENT) ThrowFileError(place, errno, path);
    return;
  }
  if (mode == Mode::kCreate) fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kCreateMode);
  if (mode == Mode::kReadExisting || (fd_ < 0 && (errno == EACCES || errno == EROFS)))
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0 && mode == Mode::kReadExisting) ThrowFileError(place, errno, path);
  if (fd_ < 0) ThrowCreateError(place, errno, path);
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) close(fd_);
}

int64_t RecordFile::Count() const {
  if (fd_ < 0) return 0;
  struct stat st {};
  if (fstat(fd_, &st) != 0) ThrowFileError(place_, errno, path_);
  return static_cast<int64_t>(st.st_size) / static_cast<int64_t>(length_);
}

std::string RecordFile::Read(int64_t n) const {
  std::string record(length_, ' ');
  if (n < 1 || fd_ < 0) return record;
  ReadLocked(static_cast<off_t>((n - 1) * static_cast<int64_t>(length_)), length_, &record);
  return record;
}

void RecordFile::Scan(const std::function<bool(int64_t, std::string_view)>& visit) const {
  const int64_t count = Count();
  const int64_t per_block = std::max<int64_t>(1, static_cast<int64_t>(kScanBlockBytes / length_));
  std::string block;
  for (int64_t first = 1; first <= count; first += per_block) {
    const int64_t records = std::min(per_block, count - first + 1);
    block.assign(static_cast<size_t>(records) * length_, ' ');
    ReadLocked(static_cast<off_t>((first - 1) * static_cast<int64_t>(length_)), block.size(),
               &block);
    for (int64_t i = 0; i < records; ++i)
      if (!visit(first + i,
                 std::string_view(block).substr(static_cast<size_t>(i) * length_, length_)))
        return;
  }
}

void RecordFile::ReadLocked(off_t offset, size_t size, std::string* bytes) const {
  if (!locked_all_) LockRange(fd_, F_RDLCK, offset, static_cast<off_t>(size), place_, path_);
  size_t got = 0;
  while (got < size) {
    ssize_t r = pread(fd_, bytes->data() + got, size - got, offset + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      int err = errno;
      if (!locked_all_) UnlockRange(fd_, offset, static_cast<off_t>(size), place_, path_);
      ThrowFileError(place_, err, path_);
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  if (!locked_all_) UnlockRange(fd_, offset, static_cast<off_t>(size), place_, path_);
}

void RecordFile::Write(int64_t n, std::string_view record) {
  std::string whole = std::string(record.substr(0, length_));
  whole.resize(length_, ' ');
  off_t offset = static_cast<off_t>((n - 1) * static_cast<int64_t>(length_));
  if (!locked_all_) LockRange(fd_, F_WRLCK, offset, static_cast<off_t>(length_), place_, path_);
  bool ok = WriteAllAt(fd_, whole, offset);
  int err = errno;
  if (!ok) CutToWholeRecords();
  if (!locked_all_) UnlockRange(fd_, offset, static_cast<off_t>(length_), place_, path_);
  if (!ok) ThrowFileError(place_, err, path_);
}

int64_t RecordFile::Append(std::string_view record) {
  // The lock covers the whole file and beyond, so that no other node can count the same end.
  if (!locked_all_) LockRange(fd_, F_WRLCK, 0, kGuardOffset, place_, path_);
  int64_t n = 0;
  try {
    n = Count() + 1;
    std::string whole = std::string(record.substr(0, length_));
    whole.resize(length_, ' ');
    if (!WriteAllAt(fd_, whole, static_cast<off_t>((n - 1) * static_cast<int64_t>(length_)))) {
      int err = errno;
      CutToWholeRecords();
      ThrowFileError(place_, err, path_);
    }
  } catch (...) {
    if (!locked_all_) UnlockRange(fd_, 0, kGuardOffset, place_, path_);
    throw;
  }
  if (!locked_all_) UnlockRange(fd_, 0, kGuardOffset, place_, path_);
  return n;
}

void RecordFile::CutToWholeRecords() {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return;
  const off_t whole = st.st_size / static_cast<off_t>(length_) * static_cast<off_t>(length_);
  if (whole == st.st_size) return;
  int ignored = ftruncate(fd_, whole);  // the write's own error is the one reported
  (void)ignored;
}

void RecordFile::LockAll() {
  LockRange(fd_, F_WRLCK, 0, kGuardOffset, place_, path_);
  locked_all_ = true;
}

void RecordFile::Unlock() {
  UnlockRange(fd_, 0, kGuardOffset, place_, path_);
  locked_all_ = false;
}

void CheckFileName(const std::string& path, int place) {
  if (path.find('\0') != std::string::npos)
    throw GameError(place, kErrBadFileName,
                    std::string(path.c_str()) + "...: " + ErrorText(kErrBadFileName));
}

namespace {

void WriteAtomically(const std::string& path, const std::string& temp_of, std::string_view bytes,
                     int place, mode_t create_mode) {
  CheckFileName(path, place);
  CheckFileName(temp_of, place);
  RemoveStaleTemps(temp_of);
  // A file that is there keeps its mode; a new one gets the creation mode within the umask.
  struct stat old {};
  const bool keep_mode = stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  std::string temp;
  int fd = CreateTemp(temp_of, create_mode, &temp);
  if (fd < 0) ThrowCreateError(place, errno, path);
  if (keep_mode) {
    int ignored = fchmod(fd, old.st_mode & 0777);  // best effort: the bytes are what matter
    (void)ignored;
  }
  bool ok = WriteAllAt(fd, bytes, 0) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    ThrowFileError(place, err, path);
  }
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, int place,
                         mode_t create_mode) {
  WriteAtomically(path, path, bytes, place, create_mode);
}

void WriteCopyAtomically(const std::string& path, const std::string& temp_of,
                         std::string_view bytes, int place) {
  WriteAtomically(path, temp_of, bytes, place, kCreateMode);
}

bool ReadWholeFile(const std::string& path, std::string* bytes, int place) {
  CheckFileName(path, place);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    ThrowFileError(place, errno, path);
  }
  bytes->clear();
  char buf[8192];
  for (;;) {
    ssize_t r = read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      int err = errno;
      close(fd);
      ThrowFileError(place, err, path);
    }
    if (r == 0) break;
    bytes->append(buf, static_cast<size_t>(r));
  }
  close(fd);
  return true;
}

}  // namespace fm

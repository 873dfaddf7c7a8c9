// The one kind of lock the door takes on its data files: open-file-description locks on byte
// ranges (F_OFD_SETLKW). They belong to the open file, not to the process, so closing another
// descriptor of the same file never drops them. On a network filesystem they reach the other
// hosts only where it shares byte-range locks (NFSv4, GlusterFS; not sshfs, which keeps them
// on one host), and they keep the data right only where a read under a lock sees what the last
// holder wrote (GlusterFS with its caching translators off and direct I/O on the mounts, as
// the sysop guide gives; not with its defaults). Records are locked over their own bytes; a step
// that spans several operations (the ownership steps) holds a guard byte that lies beyond any
// record, so that it never stands in the way of the record locks it takes meanwhile.
//
// A lock call that fails other than by an interrupt is a failure of the error trap,
// "Permission denied" (70), also when the filesystem refuses locks altogether (ENOLCK).
#ifndef FIELDMARK_BASE_FILE_LOCK_H_
#define FIELDMARK_BASE_FILE_LOCK_H_

#include <sys/types.h>

#include <string>

namespace fm {

// The guard byte; record locks cover [0, kGuardOffset) at most.
inline constexpr off_t kGuardOffset = static_cast<off_t>(1) << 62;

// Waits for a lock of type F_RDLCK or F_WRLCK on len bytes at start of fd (len 0: to the end
// of all files). Failures throw GameError with place, naming path.
void LockRange(int fd, short type, off_t start, off_t len, int place, const std::string& path);
void UnlockRange(int fd, off_t start, off_t len, int place, const std::string& path);

// Holds the guard byte of path exclusively from construction to destruction, opening the file
// (created when absent) for it. Failures throw GameError with place.
class FileGuard {
 public:
  FileGuard(const std::string& path, int place);
  ~FileGuard();
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace fm

#endif  // FIELDMARK_BASE_FILE_LOCK_H_

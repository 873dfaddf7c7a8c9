// Starting a program for the tests and the benchmarks: what to run (a Launch), laid out
// before the fork so that a child forked beside other threads never allocates, forked one at
// a time so that no child inherits another's pty master before it is made close-on-exec,
// and the caller's side of the line (writes and reads that ride out EINTR). No libvterm and
// no GoogleTest here, so that the benchmarks use the very spawner the tests do.
#ifndef FIELDMARK_TESTS_SUPPORT_SPAWN_H_
#define FIELDMARK_TESTS_SUPPORT_SPAWN_H_

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fm::test {

// The default initializers let a caller name only what it needs: {program, args, cwd}.
struct Launch {
  std::string program;
  std::vector<std::string> args = {};  // argv[1] onwards
  std::string cwd = {};                // empty: the caller's own
  std::vector<std::string> env = {};   // NAME=VALUE added to the caller's environment
  int64_t file_size_limit = -1;        // bytes a file may grow to (RLIMIT_FSIZE); -1 none
};

// The program, its arguments, environment and directory as the child needs them, made
// before the fork; Run (in the child) changes directory, sets the file-size limit and execs
// without allocating.
class PreparedExec {
 public:
  explicit PreparedExec(const Launch& launch);
  [[noreturn]] void Run() const;

 private:
  std::string program_, cwd_;
  int64_t file_size_limit_;
  std::vector<std::string> strings_;
  std::vector<char*> argv_, envp_;
};

// Forks under the lock every spawn holds (see SpawnInPty); throws when fork fails.
pid_t ForkOneAtATime();

// The child and the caller's end of its line.
struct Spawned {
  pid_t pid = -1;
  int fd = -1;
};

// Runs launch in a new 80x25 pseudo-terminal that is its controlling terminal and its
// standard input, output and error, cooked unless raw. The master (fd) is close-on-exec.
Spawned SpawnInPty(const Launch& launch, bool raw = false);

// Makes fd close-on-exec.
void SetCloexec(int fd);
// Writes all of bytes to fd, retrying after EINTR; false when the line took not all of them.
bool WriteAll(int fd, std::string_view bytes);
// Waits up to timeout_ms for what fd has and appends one read of it to *bytes. False when
// the line is closed (end of file, or EIO once the child's side of a pty is gone); a wait
// that ends with nothing, or is interrupted, is true.
bool ReadAvailable(int fd, int timeout_ms, std::string* bytes);

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_SPAWN_H_

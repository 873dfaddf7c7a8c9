#include "support/refused_locks.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <iterator>

namespace fm::test {

namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;  // RefuseLocks says no
#endif

constexpr unsigned kNr = offsetof(seccomp_data, nr);
constexpr unsigned kArchAt = offsetof(seccomp_data, arch);
constexpr unsigned kCommand = offsetof(seccomp_data, args[1]);  // low half on little-endian

sock_filter Load(unsigned at) {
  return BPF_STMT(BPF_LD | BPF_W | BPF_ABS, at);
}
sock_filter Return(unsigned what) {
  return BPF_STMT(BPF_RET | BPF_K, what);
}
// To the next instruction when equal, else one further.
sock_filter SkipUnless(unsigned value) {
  return BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 1);
}

}  // namespace

bool RefuseLocks() {
  if (kArch == 0) return false;
  const unsigned refuse = SECCOMP_RET_ERRNO | ENOLCK;
  const sock_filter program[] = {
      Load(kArchAt),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      Return(SECCOMP_RET_ALLOW),
      Load(kNr),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fcntl, 1, 0),
      Return(SECCOMP_RET_ALLOW),
      Load(kCommand),
      SkipUnless(F_SETLK),
      Return(refuse),
      SkipUnless(F_SETLKW),
      Return(refuse),
      SkipUnless(F_GETLK),
      Return(refuse),
      SkipUnless(F_OFD_SETLK),
      Return(refuse),
      SkipUnless(F_OFD_SETLKW),
      Return(refuse),
      SkipUnless(F_OFD_GETLK),
      Return(refuse),
      Return(SECCOMP_RET_ALLOW),
  };
  sock_fprog prog{static_cast<unsigned short>(std::size(program)),
                  const_cast<sock_filter*>(program)};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

}  // namespace fm::test

// Runs a piece of a test as an ordinary user, for tests of what the door may not write: the
// suite runs as root in CI, and root may write anything. The piece runs in a child process
// that, when it is root, takes the user and group nobody (65534) first; its return value is
// the child's exit status. Files the piece must reach need to be open to that user.
#ifndef FIELDMARK_TESTS_SUPPORT_UNPRIVILEGED_H_
#define FIELDMARK_TESTS_SUPPORT_UNPRIVILEGED_H_

#include <sys/types.h>

#include <functional>

namespace fm::test {

inline constexpr uid_t kNobody = 65534;

// The piece's return value (0 to 125), 126 when the privileges could not be dropped, 127
// when it threw, 128 + the signal when one ended it.
int RunUnprivileged(const std::function<int()>& piece);

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_UNPRIVILEGED_H_

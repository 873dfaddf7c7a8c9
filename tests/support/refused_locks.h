// A filesystem that refuses every byte-range lock, as an NFS mount without a lock manager or
// a share without lock support does: from RefuseLocks on, every lock call of the process
// (set, wait or ask, classic or open-file-description) fails with ENOLCK. Meant for a forked
// child; the refusal is inherited by whatever it runs.
#ifndef FIELDMARK_TESTS_SUPPORT_REFUSED_LOCKS_H_
#define FIELDMARK_TESTS_SUPPORT_REFUSED_LOCKS_H_

namespace fm::test {

// False when the system would not take the filter (the process is then unchanged).
bool RefuseLocks();

}  // namespace fm::test

#endif  // FIELDMARK_TESTS_SUPPORT_REFUSED_LOCKS_H_

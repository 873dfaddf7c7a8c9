// Sending to and receiving from a line's descriptors, shared by the line backends. Every
// failure that means the caller is gone (end of input, EIO, ECONNRESET, EPIPE, POLLHUP, a
// hang-up signal) reads as a hang-up; a signal wakes a wait at once.
#ifndef FIELDMARK_LINE_FD_IO_H_
#define FIELDMARK_LINE_FD_IO_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "line/line.h"

namespace fm {

// True when fd is an open socket.
bool IsSocket(int fd);
// Writes all of bytes to fd, waiting while it is full; false when the line is gone, or when it
// took no byte for stall_ms (the four-argument form; negative: no limit). fd is written without
// blocking whatever its own mode (a socket with MSG_DONTWAIT; anything else with O_NONBLOCK set for
// the write and put back after it), so that the wait is a poll the limit and the hang-up signals
// end.
bool WriteAll(int fd, std::string_view bytes);
// The same for a line that knows already whether fd is a socket (IsSocket), which saves a
// system call per write.
bool WriteAll(int fd, std::string_view bytes, bool socket, int64_t stall_ms);
// Waits up to timeout_ms (0: just look) for fd to be readable and appends what is there.
Receive ReadSome(int fd, std::string* bytes, int timeout_ms);
// Bytes written to fd that its reader has not taken yet: what a pipe or a socket holds
// unread, what a terminal's driver has still to send. -1 on a pseudo-terminal, whose
// queue lies on the master's side, out of this end's sight; 0 for anything else. Never
// waits.
int UnsentBytes(int fd);
// Waits until fd's reader has taken what was written (UnsentBytes), at most most_ms; where
// that cannot be seen, most_ms / 4, which lets a reader that is there take it.
void AwaitUnsent(int fd, int most_ms);

}  // namespace fm

#endif  // FIELDMARK_LINE_FD_IO_H_

// Files that are not the door's own: the sysop's files, written in place as a copy command
// writes them, and the small files that come from outside (the drop file, SETUP.DAT, the
// configuration, RESET.DAT), read without trusting what they are. Every failure throws
// GameError with its place and the mapped code, and its text names the file.
#ifndef FIELDMARK_BASE_OUTSIDE_FILE_H_
#define FIELDMARK_BASE_OUTSIDE_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/record_file.h"

namespace fm {

// Far above every real drop file, SETUP.DAT or configuration; a bigger one is not one.
inline constexpr size_t kMaxSmallFileBytes = 64 * 1024;

// Writes bytes into the file at path as a copy command does: an existing file (through a
// link the sysop made) keeps its inode, mode, owner and other links; a missing one is
// created, never through a dangling link. Only a regular file is written. The bytes go over
// the old ones and the file is then cut to their length, under a write lock, so that the
// file is never seen empty and two writers never mix.
// A new file gets create_mode within the umask.
void WriteFileInPlace(const std::string& path, std::string_view bytes, int place,
                      mode_t create_mode = kCreateMode);

// A small file from outside: looked at and opened without waiting (a FIFO) and without
// taking a controlling terminal (a tty), and read only when it is a regular file of at most
// max_bytes; false when it does not exist. A refusal throws GameError (75, Path/File access
// error) whose text names the file and the reason.
bool ReadSmallFile(const std::string& path, std::string* bytes, int place,
                   size_t max_bytes = kMaxSmallFileBytes);
// The same, but a longer regular file gives its first max_bytes instead of a refusal.
bool ReadFileHead(const std::string& path, std::string* bytes, int place, size_t max_bytes);

}  // namespace fm

#endif  // FIELDMARK_BASE_OUTSIDE_FILE_H_

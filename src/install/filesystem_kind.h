// What kind of filesystem holds a folder, as far as the door's data cares: a local disk, or a
// network or FUSE filesystem, where several hosts may share the folder and whether the door's
// locks and reads hold across them depends on the filesystem and its mount options.
#ifndef FIELDMARK_INSTALL_FILESYSTEM_KIND_H_
#define FIELDMARK_INSTALL_FILESYSTEM_KIND_H_

#include <string>

namespace fm {

// The name of a network or FUSE filesystem for statfs's f_type ("NFS", "FUSE", "SMB", ...),
// "" for any other.
std::string SharedFilesystemName(long f_type);

// The same for the filesystem that holds path; "" also when statfs fails.
std::string SharedFilesystemOf(const std::string& path);

}  // namespace fm

#endif  // FIELDMARK_INSTALL_FILESYSTEM_KIND_H_

#include "install/filesystem_kind.h"

#include <sys/vfs.h>

namespace fm {

std::string SharedFilesystemName(long f_type) {
  // The magic numbers of linux/magic.h and of the filesystems' own sources.
  struct Kind {
    unsigned long magic;
    const char* name;
  };
  static constexpr Kind kKinds[] = {
      {0x6969, "NFS"},        {0x65735546, "FUSE"},  {0xFF534D42, "SMB (CIFS)"},
      {0xFE534D42, "SMB"},    {0x517B, "SMB"},       {0x00C36400, "Ceph"},
      {0x5346414F, "AFS"},    {0x6B414653, "AFS"},   {0x73757245, "Coda"},
      {0x01021997, "9P"},     {0x7461636F, "OCFS2"}, {0x01161970, "GFS2"},
      {0x0BD00BD0, "Lustre"}, {0x47504653, "GPFS"},  {0x013111A8, "IBRIX"},
  };
  const auto type = static_cast<unsigned long>(f_type) & 0xFFFFFFFFUL;
  for (const Kind& k : kKinds)
    if (k.magic == type) return k.name;
  return "";
}

std::string SharedFilesystemOf(const std::string& path) {
  struct statfs st {};
  if (statfs(path.c_str(), &st) != 0) return "";
  return SharedFilesystemName(static_cast<long>(st.f_type));
}

}  // namespace fm

// Which filesystems doctor calls shared: the network and FUSE ones by their statfs magic,
// never a local disk or a memory filesystem, and a local temporary folder is none of them.
#include "install/filesystem_kind.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/temp_dir.h"

namespace fm {
namespace {

TEST(FilesystemKindTest, NetworkAndFuseFilesystemsAreNamedLocalOnesAreNot) {
  const std::pair<long, const char*> cases[] = {
      {0x6969, "NFS"},
      {0x65735546, "FUSE"},
      {0xFF534D42, "SMB (CIFS)"},
      {0xFE534D42, "SMB"},
      {0x00C36400, "Ceph"},
      {0x01021997, "9P"},
      {0xEF53, ""},      // ext2/3/4
      {0x58465342, ""},  // XFS
      {0x9123683E, ""},  // Btrfs
      {0x01021994, ""},  // tmpfs
      {0x794C7630, ""},  // overlayfs
      // A magic with its top bit set, as a system with a signed 32-bit f_type widens it.
      {static_cast<long>(static_cast<int32_t>(0xFF534D42)), "SMB (CIFS)"},
  };
  for (const auto& [magic, name] : cases)
    EXPECT_EQ(SharedFilesystemName(magic), name) << std::hex << magic;
  test::TempDir dir;
  EXPECT_EQ(SharedFilesystemOf(dir.path()), "") << dir.path();
  EXPECT_EQ(SharedFilesystemOf(dir.File("missing/folder")), "");
}

}  // namespace
}  // namespace fm

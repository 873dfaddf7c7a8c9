#include "base/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace fm {
namespace {

// The texts a sysop sees in the log are the classic ones, letter for letter.
TEST(ErrorsTest, TheClassicCodesCarryTheirClassicTexts) {
  const std::pair<int, const char*> texts[] = {
      {53, "File not found"}, {61, "Disk Full"},         {62, "Input Past End"},
      {64, "Bad file name"},  {70, "Permission denied"}, {75, "Path/File access error"},
      {76, "Path not found"},
  };
  for (const auto& [code, text] : texts) EXPECT_EQ(ErrorText(code), text) << code;
  EXPECT_EQ(ErrorText(kErrDiskFull), "Disk Full");
  EXPECT_EQ(ErrorText(kErrInputPastEnd), "Input Past End");
}

// A file opened with creation is only "not found" when a folder of its path is missing.
TEST(ErrorsTest, NotFoundOnCreationIsAMissingPath) {
  EXPECT_EQ(CodeFromErrno(ENOENT), kErrFileNotFound);
  EXPECT_EQ(CodeFromCreateErrno(ENOENT), kErrPathNotFound);
  EXPECT_EQ(CodeFromCreateErrno(ENOTDIR), kErrPathNotFound);
  EXPECT_EQ(CodeFromCreateErrno(ENOSPC), kErrDiskFull);
  EXPECT_EQ(CodeFromCreateErrno(EACCES), kErrPermissionDenied);
}

}  // namespace
}  // namespace fm

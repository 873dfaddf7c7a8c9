#include "base/name_byte_lock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/file_lock.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

constexpr int kPlace = 9;

TEST(NameByteLockTest, ANameHeldIsRefusedUntilReleasedAndNoOtherNameIs) {
  test::TempDir dir;
  dir.Write("PLAYERS.DAT", "records");
  const std::string file = dir.File("PLAYERS.DAT");
  const std::vector<std::string> names = {"JOE", "JOE SMITH", "JO", "ANN", "ANN "};
  std::vector<std::unique_ptr<NameByteLock>> held;
  for (const std::string& name : names) {
    held.push_back(std::make_unique<NameByteLock>());
    EXPECT_TRUE(held.back()->Take(file, name, kPlace)) << name;
    EXPECT_GT(NameByteLock::ByteOf(name), kGuardOffset) << name;
  }
  for (const std::string& name : names) {
    NameByteLock again;
    EXPECT_FALSE(again.Take(file, name, kPlace)) << name;
    EXPECT_FALSE(again.held()) << name;
  }
  held[0]->Release();
  NameByteLock after;
  EXPECT_TRUE(after.Take(file, names[0], kPlace));
  EXPECT_EQ(dir.Read("PLAYERS.DAT"), "records") << "the file is neither written nor grown";
}

TEST(NameByteLockTest, AFileThatIsNotThereIsAFailureAndIsNotCreated) {
  test::TempDir dir;
  NameByteLock lock;
  try {
    lock.Take(dir.File("PLAYERS.DAT"), "JOE", kPlace);
    ADD_FAILURE() << "taken on no file";
  } catch (const GameError& e) {
    EXPECT_EQ(e.place, kPlace);
    EXPECT_EQ(e.code, kErrFileNotFound);
  }
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(dir.Read("PLAYERS.DAT"), "");
}

}  // namespace
}  // namespace fm

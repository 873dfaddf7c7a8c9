#include "base/record_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/errors.h"
#include "support/temp_dir.h"

namespace fm {
namespace {

// A name with a NUL byte in it is refused as a bad file name by every way into a file, and
// the file the system would have cut it to is not touched.
TEST(RecordFileTest, ANameHoldingANulIsABadFileName) {
  test::TempDir dir;
  const std::string cut = dir.File("DATA");
  const std::string name = cut + std::string(1, '\0') + "PLAYERS.DAT";
  std::string bytes;
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"RecordFile", [&] { RecordFile f(name, 114, 7); }},
      {"WriteFileAtomically", [&] { WriteFileAtomically(name, "x", 7); }},
      {"ReadWholeFile", [&] { ReadWholeFile(name, &bytes, 7); }},
  };
  for (const auto& [way, open] : ways) {
    try {
      open();
      ADD_FAILURE() << way << " took the name";
    } catch (const GameError& e) {
      EXPECT_EQ(e.code, kErrBadFileName) << way;
      EXPECT_EQ(e.place, 7) << way;
    }
    EXPECT_FALSE(dir.Exists("DATA")) << way;
  }
}

// A data path naming a folder that does not exist: every way that creates a file says the
// path is not found; reading a file that is not there is no failure.
TEST(RecordFileTest, AMissingFolderIsPathNotFound) {
  test::TempDir dir;
  const std::string name = dir.File("NOWHERE/PLAYERS.DAT");
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"RecordFile", [&] { RecordFile f(name, 114, 7); }},
      {"WriteFileAtomically", [&] { WriteFileAtomically(name, "x", 7); }},
  };
  for (const auto& [way, open] : ways) {
    try {
      open();
      ADD_FAILURE() << way << " opened " << name;
    } catch (const GameError& e) {
      EXPECT_EQ(e.code, kErrPathNotFound) << way;
      EXPECT_EQ(e.place, 7) << way;
    }
  }
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(name, &bytes, 7));
}

}  // namespace
}  // namespace fm

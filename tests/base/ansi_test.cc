#include "base/ansi.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace fm {
namespace {

TEST(AnsiTest, BuildsTheSequencesAsSent) {
  const std::pair<std::string, std::string> cases[] = {
      {CursorTo(23, 80), "\x1b[23;80f"},
      {Sgr("0;1;34"), "\x1b[0;1;34m"},
      {Right(13), "\x1b[13C"},
      {Left(), "\x1b[D"},
      {ScrollRegion(1, 23), "\x1b[1;23r"},
      {kAnsiSaveCursor + CursorTo(24, 1) + kAnsiRestoreCursor,
       "\x1b"
       "7\x1b[24;1f\x1b"
       "8"},
  };
  for (const auto& [built, bytes] : cases) EXPECT_EQ(built, bytes);
  EXPECT_THROW(Right(0), std::invalid_argument);  // ESC[0C would still move one column
}

}  // namespace
}  // namespace fm

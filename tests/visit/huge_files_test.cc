// A huge sparse PLAYERS.DAT or OWNRLIST.DAT of blank records, as a damaged disk or someone
// who may write the data folder leaves one: the lists pass over blank records and keep what
// they show bounded, so the real door's peak memory over a whole visit (the list looked at,
// then the bulletins of the quit path) stays far below the files' size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "game/records.h"
#include "support/door_visit.h"
#include "visit/scripted_visit.h"

namespace fm {
namespace {

using test::Board;
using test::CallerVisit;

constexpr int64_t kMaxPeakKb = 64 * 1024;
constexpr uintmax_t kMiB = uintmax_t{1} << 20;

// The ordinary suite reads an eighth of the sizes the door is held to (a 2 GiB PLAYERS.DAT, a
// 1 GiB OWNRLIST.DAT), which already took the door before these changes past the bound
// several times over; FIELDMARK_FULL_SIZE=1 reads the full ones (about 8 s).
uintmax_t Scaled(uintmax_t full) {
  const char* setting = std::getenv("FIELDMARK_FULL_SIZE");
  return setting != nullptr && std::string(setting) == "1" ? full : full / 8;
}

struct HugeFile {
  const char* file;
  uintmax_t bytes;
  const char* key;  // the listing that reads it
};

TEST(HugeFilesTest, AListingOfAHugeFileOfBlankRecordsStaysWithinItsMemory) {
  const HugeFile cases[] = {
      {"PLAYERS.DAT", Scaled(2048 * kMiB), "H"},
      {"OWNRLIST.DAT", Scaled(1024 * kMiB), "L"},
  };
  for (const HugeFile& c : cases) {
    SCOPED_TRACE(c.file);
    Board board;
    const std::string caller = "Hugh Sparse";
    board.dir.Write("PLAYERS.DAT", FormatPlayerRecord(test::Consistent(caller, 8, 1, "Hs")));
    if (!board.dir.Exists(c.file)) board.dir.Write(c.file, "");
    // Past the caller's record the file is a hole: it reads as NUL bytes and takes no disk.
    std::filesystem::resize_file(board.dir.File(c.file), c.bytes);
    CallerVisit v(board, 1, caller, {.pipes = true});
    ASSERT_TRUE(v.Start() && v.Expect("M a i n  M e n u")) << v.failure;
    ASSERT_TRUE(v.Listing(c.key)) << v.failure;
    ASSERT_TRUE(v.QuitFromMenu()) << v.failure;
    EXPECT_LT(v.s->peak_kb(), kMaxPeakKb);
    std::cout << "[ figures  ] " << c.key << " on a " << c.bytes / kMiB << " MiB " << c.file
              << " of blank records: a peak of " << v.s->peak_kb() << " kB\n";
  }
}

}  // namespace
}  // namespace fm

#include "game/reset_mark.h"

#include "base/record_file.h"
#include "game/visit_state.h"

namespace fm {

namespace {

constexpr int kPlaceWriteResetMark = 3401;
constexpr int kPlaceReadResetMark = 3402;

std::string ResetFile(const Visit& v) {
  return DataFile(v, "RESET.DAT");
}

}  // namespace

void WriteResetMark(Visit& v, std::string_view letter) {
  // Replaced whole, so a reader on another node sees the old letter or the new, never none.
  WriteFileAtomically(ResetFile(v), std::string(letter) + "\r\n", kPlaceWriteResetMark);
}

std::string ReadResetMark(Visit& v) {
  std::string bytes;
  if (!ReadWholeFile(ResetFile(v), &bytes, kPlaceReadResetMark)) return "";
  // The first line; a sysop's hand edit may end it with LF alone.
  return bytes.substr(0, bytes.find_first_of("\r\n"));
}

}  // namespace fm

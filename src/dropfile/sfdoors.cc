// SFDOORS.DAT: Spitfire's drop file, 32 lines (39 in the later layout).
#include <algorithm>

#include "base/text.h"
#include "dropfile/formats.h"

namespace fm {

namespace {

constexpr int kNameLine = 2;
constexpr int kBaudLine = 5;  // 0 when local
constexpr int kPortLine = 6;
constexpr int kMinutesLine = 7;
constexpr int kAnsiLine = 10;  // TRUE or FALSE
constexpr int kPortRateLine = 20;
constexpr int kNodeLine = 24;

}  // namespace

bool ReadSfdoors(const DropText& text, DropInfo* info, std::string* error) {
  if (!NeedLines(text, kNameLine, DropFormat::kSfdoors, error)) return false;
  info->real_name = text.Value(kNameLine);
  info->connect_baud = std::max(0, LeadingWholeNumber(text.Value(kBaudLine), -1));
  info->com_port = ComPortNumber(text.Value(kPortLine));
  info->local = LeadingWholeNumber(text.Value(kBaudLine), -1) == 0 || info->com_port == 0;
  info->locked_baud = std::max(0, LeadingWholeNumber(text.Value(kPortRateLine), 0));
  FinishSerialLine(info);
  SetTimeLeftField(text.Value(kMinutesLine), TimeUnit::kMinutes, info);
  info->graphics = text.Value(kAnsiLine);
  info->colour = StartsWithLetter(info->graphics, 'T');
  info->node = std::max(0, LeadingWholeNumber(text.Value(kNodeLine), 0));
  return true;
}

GraphicsField SfdoorsGraphics(const DropText&) {
  return {kAnsiLine, "TRUE", "FALSE"};
}

}  // namespace fm

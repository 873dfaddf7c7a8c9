// CALLINFO.BBS: the Wildcat 2 drop file, 36 lines (31 from some writers).
#include <algorithm>

#include "base/text.h"
#include "dropfile/formats.h"

namespace fm {

namespace {

constexpr int kNameLine = 1;
constexpr int kRateCodeLine = 2;
constexpr int kMinutesLine = 5;
constexpr int kColourLine = 6;    // COLOR or MONO
constexpr int kSessionLine = 28;  // LOCAL or REMOTE
constexpr int kPortLine = 29;
constexpr int kPortRateLine = 31;
constexpr int kNodeLine = 35;

constexpr int kLocalRateCode = 5;

// The connect rate a rate code stands for; 0 for local and "other" (7).
int RateOfCode(int code) {
  switch (code) {
    case 0:
      return 2400;
    case 1:
      return 300;
    case 2:
      return 1200;
    case 3:
      return 9600;
    case 4:
      return 19200;
    case 6:
      return 38400;
    default:
      return 0;
  }
}

}  // namespace

bool ReadCallinfo(const DropText& text, DropInfo* info, std::string* error) {
  if (!NeedLines(text, kNameLine, DropFormat::kCallinfo, error)) return false;
  info->real_name = text.Value(kNameLine);
  int code = LeadingWholeNumber(text.Value(kRateCodeLine), -1);
  SetTimeLeftField(text.Value(kMinutesLine), TimeUnit::kMinutes, info);
  info->graphics = text.Value(kColourLine);
  info->colour = StartsWithLetter(info->graphics, 'C');
  info->com_port = ComPortNumber(text.Value(kPortLine));
  info->locked_baud = std::max(0, LeadingWholeNumber(text.Value(kPortRateLine), 0));
  info->connect_baud = RateOfCode(code);
  if (info->connect_baud == 0) info->connect_baud = info->locked_baud;
  info->local = code == kLocalRateCode || EqualsNoCase(text.Value(kSessionLine), "LOCAL");
  if (info->local) info->connect_baud = 0;
  FinishSerialLine(info);
  info->node = std::max(0, LeadingWholeNumber(text.Value(kNodeLine), 0));
  return true;
}

GraphicsField CallinfoGraphics(const DropText&) {
  return {kColourLine, "COLOR", "MONO"};
}

}  // namespace fm
